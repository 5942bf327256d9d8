# SPDX-License-Identifier: 0BSD
# Builds one file of a known verdict and holds aeabi-ldiv0-check to it.
#   cmake -DCASE=<case> -DSTRIP=none|symbols|sections -DWANT=<status> -DSAYS=<regex>
#         -DPREFIX=<install tree> -DCHECK=<aeabi-ldiv0-check> -DWORK=<dir> -P check.cmake
#   cmake -DCASE=bad-input -DPREFIX -DCHECK -DWORK -P check.cmake
#   cmake -DCASE=gc-sections -DLINKER=bfd|gold|lld -DPREFIX -DCHECK -DWORK -P check.cmake
# armel, by Debian's cross gcc and g++.  Nothing built here is run.
include(${CMAKE_CURRENT_LIST_DIR}/start.cmake)

# Runs the checker on `files`; hands back its status and what it printed.
function(check status_out said_out)
  execute_process(COMMAND ${CHECK} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  message("aeabi-ldiv0-check ${ARGN}: ${status}\n${said}")
  set(${status_out} ${status} PARENT_SCOPE)
  set(${said_out} "${said}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "bad-input")
  set(good ${WORK}/good)
  run(${cc} -static ${program} ${ours} -o ${good})
  file(WRITE ${WORK}/text "not a program\n")
  run(sh -c "head -c 1000 '${good}' >'${WORK}/truncated'")
  run(${cc} -c ${links}/divide.c -o ${WORK}/object.o)
  file(MAKE_DIRECTORY ${WORK}/directory)
  # A file of the build machine's own: ELF, but not ARM.
  set(native ${CMAKE_COMMAND})
  #   file                 what it says
  set(inputs
    ${good}              "carries this routine"
    ${WORK}/text         "not an ELF file"
    ${WORK}/truncated    "truncated or damaged"
    ${native}            "not a 32-bit little-endian ARM file"
    ${WORK}/object.o     "not a linked program or shared library"
    ${WORK}/directory    "a directory"
    ${WORK}/missing      "no such file")
  set(files "")
  set(table ${inputs})
  while(table)
    list(POP_FRONT table file says)
    list(APPEND files ${file})
  endwhile()
  check(status said ${files})
  while(inputs)
    list(POP_FRONT inputs file says)
    string(REPLACE "+" "\\+" pattern "${file}")
    if(NOT said MATCHES "(^|\n)${pattern}: ${says}")
      message(FATAL_ERROR "no line \"${file}: ${says}...\"")
    endif()
  endwhile()
  if(NOT status EQUAL 3)
    message(FATAL_ERROR "status ${status}, not 3, for files that cannot be checked")
  endif()
  return()
endif()

if(CASE STREQUAL "gc-sections")
  # The object by its path, with nothing that asks for the routine.
  set(output ${WORK}/program)
  set(lld_dir "")
  if(LINKER STREQUAL "lld")
    find_program(lld ld.lld REQUIRED)
    file(CREATE_LINK ${lld} ${WORK}/ld.lld SYMBOLIC)
    set(lld_dir -B${WORK}/)
  endif()
  run(${cc} ${lld_dir} -fuse-ld=${LINKER} -ffunction-sections -Wl,--gc-sections ${here}/nodivision.c
      ${libdir}/aeabi_ldiv0/__aeabi_ldiv0.o -o ${output})
  execute_process(COMMAND arm-linux-gnueabi-nm ${output} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND arm-linux-gnueabi-readelf -n ${output} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
  set(routine FALSE)
  set(note FALSE)
  if(symbols MATCHES " T __aeabi_ldiv0\n")
    set(routine TRUE)
  endif()
  if(notes MATCHES "\n +aeabi_ldiv0 ")
    set(note TRUE)
  endif()
  if(NOT routine STREQUAL note)
    message(FATAL_ERROR "${LINKER} --gc-sections: routine kept ${routine}, note kept ${note}")
  endif()
  message("figure: ${LINKER} --gc-sections, nothing calls the routine: routine and note kept ${routine}")
  return()
endif()

# The file the case is about, as linked.
set(file ${WORK}/program)
if(CASE STREQUAL "static")
  run(${cc} -static ${program} ${ours} -o ${file})
elseif(CASE STREQUAL "dynamic-c")
  run(${cc} ${program} ${ours} -o ${file})
elseif(CASE STREQUAL "dynamic-c++")
  run(${cxx} ${program} -x none ${ours} -o ${file})
elseif(CASE STREQUAL "exclude-libs-c++-archive")
  # The object in an archive, linked as 1.2.0 told: the archive's symbols
  # leave the export table, and libgcc_s.so.1's divisions cannot find it.
  run(arm-linux-gnueabi-ar rc ${WORK}/libold.a ${libdir}/aeabi_ldiv0/__aeabi_ldiv0.o)
  run(${cxx} ${program} -x none -Wl,--exclude-libs,ALL -Wl,--undefined=__aeabi_ldiv0 ${WORK}/libold.a -o ${file})
elseif(CASE STREQUAL "unlinked-c")
  run(${cc} ${program} -o ${file})
elseif(CASE STREQUAL "unlinked-c++")
  run(${cxx} ${program} -o ${file})
elseif(CASE STREQUAL "against-shared-object")
  # (Debian's gcc links --as-needed, which would drop it: nothing in the
  # program itself names the routine.)
  run(${cc} ${program} -Wl,--no-as-needed -L${libdir} -l:libaeabi_ldiv0.so.1 -o ${file})
elseif(CASE STREQUAL "shared-library")
  set(file ${WORK}/libdivide.so)
  run(${cc} -fPIC -shared ${links}/divide.c ${ours} -o ${file})
elseif(CASE STREQUAL "shared-library-symbolic")
  # Its references bound inside it at link time.
  set(file ${WORK}/libdivide.so)
  run(${cc} -fPIC -shared -Wl,-Bsymbolic ${links}/divide.c ${ours} -o ${file})
elseif(CASE STREQUAL "no-division")
  run(${cc} ${here}/nodivision.c -o ${file})
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

if(STRIP STREQUAL "symbols")
  run(arm-linux-gnueabi-strip -s ${file})
elseif(STRIP STREQUAL "sections")
  # As sstrip leaves a file: no section headers at all (e_shoff, e_shnum and
  # e_shstrndx zero), only the program headers.
  run(arm-linux-gnueabi-strip -s ${file})
  run(sh -c "printf '\\0\\0\\0\\0' | dd of='${file}' bs=1 seek=32 conv=notrunc status=none &&
             printf '\\0\\0\\0\\0\\0\\0' | dd of='${file}' bs=1 seek=46 conv=notrunc status=none")
endif()

check(status said ${file})
string(REPLACE "+" "\\+" file_pattern "${file}")
if(NOT status EQUAL WANT OR NOT said MATCHES "^${file_pattern}: ${SAYS}")
  message(FATAL_ERROR "expected status ${WANT} and \"${SAYS}\"")
endif()
