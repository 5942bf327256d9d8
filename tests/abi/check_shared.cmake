# SPDX-License-Identifier: 0BSD
# What the shared object promises the dynamic linker, read off it with the
# cross binutils: its SONAME, the C library as all it needs, __aeabi_ldiv0 as
# all it exports (a defined global function of default visibility), and the
# same return as the archive's, behind the test for a Thumb caller.
#   cmake -DOBJECT=libaeabi_ldiv0.so.1 -DREADELF=... -DOBJDUMP=... -P check_shared.cmake
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND ${READELF} -dW --dyn-syms ${OBJECT} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} cannot read ${OBJECT}")
endif()
set(faults "")
if(NOT dynamic MATCHES "\\(SONAME\\) +Library soname: \\[libaeabi_ldiv0\\.so\\.1\\]")
  string(APPEND faults "\n  its SONAME is not libaeabi_ldiv0.so.1")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
if(NOT needed STREQUAL "Shared library: [libc.so.6]")
  string(APPEND faults "\n  it needs more than the C library: ${needed}")
endif()
string(REGEX MATCHALL "[0-9a-f]+ +[0-9]+ [A-Z]+ +(GLOBAL|WEAK) +[A-Z]+ +[0-9]+ [^\n]+" exported "${dynamic}")
if(NOT exported MATCHES "^[0-9a-f]+ +[0-9]+ FUNC +GLOBAL +DEFAULT +[0-9]+ __aeabi_ldiv0$")
  string(APPEND faults "\n  it exports other than __aeabi_ldiv0 alone: ${exported}")
endif()
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${OBJECT} OUTPUT_VARIABLE code)
string(REGEX MATCH "<__aeabi_ldiv0>:\n([^\n]+\n)+" routine "${code}")
if(NOT routine MATCHES "\ttst\tlr, #1\n[^\n]*\tmoveq\tpc, lr\n[^\n]*\tbx\tlr\n")
  string(APPEND faults "\n  __aeabi_ldiv0 does not return by `tst lr, #1; moveq pc, lr; bx lr`")
endif()
if(faults)
  message(FATAL_ERROR "${OBJECT} breaks what it promises:${faults}")
endif()
message("figure: shared object: SONAME libaeabi_ldiv0.so.1, needs libc.so.6 alone, exports __aeabi_ldiv0 alone, "
        "the same return as the archive's")
