# SPDX-License-Identifier: 0BSD
# Builds the freestanding program against the installed library, or runs it
# on an emulated StrongARM core.  Run by CTest:
#   cmake -DSTEP=build -DPREFIX=<install tree> -DCXX=<compiler> -DFLAGS=<the target's flags>
#         -DSUPPORT=<tests/support> -DOUT=<program> -P run.cmake
#   cmake -DSTEP=run -DEMULATOR=<qemu-arm> -DCPU=sa1100 -DOUT=<program> -P run.cmake
if(STEP STREQUAL "build")
  # No C library, no start files, no libgcc: whatever the library needs
  # beyond what the program supplies fails the link.
  separate_arguments(flags UNIX_COMMAND "${FLAGS}")
  execute_process(
    COMMAND ${CXX} ${flags} -O2 -Wall -ffreestanding -fno-builtin
            -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
            -nostdlib -static -I${SUPPORT} -o ${OUT} ${CMAKE_CURRENT_LIST_DIR}/freestanding.cpp
            -L${PREFIX}/lib -Wl,--undefined=__aeabi_ldiv0 -laeabi_ldiv0
    COMMAND_ECHO STDOUT RESULT_VARIABLE status)
elseif(STEP STREQUAL "run")
  separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
  execute_process(COMMAND ${emulator} -cpu ${CPU} ${OUT}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
  if(status EQUAL 0 AND NOT said MATCHES "strongarm: ([0-9]+) of ([0-9]+) checks passed")
    set(status "no summary")
  elseif(status EQUAL 0 AND (CMAKE_MATCH_1 EQUAL 0 OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2))
    set(status "not every check passed")
  endif()
  string(REPLACE "strongarm: " "figure: strongarm on ${CPU}: " said "${said}")
  message("${said}")
else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "failed: ${status}")
endif()
