# SPDX-License-Identifier: 0BSD
# The ARM cores the tests run programs on under qemu-user, oldest first, each
# with its architecture as readelf -A names it (Tag_CPU_arch): the one list
# the suite's per-core runs, the callers and the builds take their cores
# from.  A new core is one line here.
#   core         architecture
set(AEABI_LDIV0_CORES
  sa1100       v4
  sa1110       v4
  ti925t       v4T
  arm926       v5TEJ
  arm1136      v6
  arm1176      v6KZ
  cortex-a7    v7
  cortex-a8    v7
  cortex-a9    v7
  cortex-a15   v7
  max          v8)
# The architectures, each a superset of those before it.
set(AEABI_LDIV0_ARCHITECTURES v4 v4T v5T v5TE v5TEJ v6 v6KZ v6K v6T2 v7 v8)

# The cores that run code of `architecture` (v4, v5TE, ...), oldest first.
function(aeabi_ldiv0_cores_for out architecture)
  list(FIND AEABI_LDIV0_ARCHITECTURES ${architecture} least)
  if(least LESS 0)
    message(FATAL_ERROR "no architecture ${architecture} in ${AEABI_LDIV0_ARCHITECTURES}")
  endif()
  set(cores "")
  set(table ${AEABI_LDIV0_CORES})
  while(table)
    list(POP_FRONT table core core_architecture)
    list(FIND AEABI_LDIV0_ARCHITECTURES ${core_architecture} at)
    if(at GREATER_EQUAL least)
      list(APPEND cores ${core})
    endif()
  endwhile()
  set(${out} ${cores} PARENT_SCOPE)
endfunction()

# The architecture a file's code is for, from its attributes.
function(aeabi_ldiv0_architecture_of out file)
  execute_process(COMMAND ${CMAKE_READELF} -A ${file} OUTPUT_VARIABLE attributes RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT attributes MATCHES "Tag_CPU_arch: ([^\n]+)\n")
    message(FATAL_ERROR "no Tag_CPU_arch in ${file}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
