# SPDX-License-Identifier: 0BSD
# Builds the freestanding caller against the installed library, or runs it
# on one emulated core.  Run by CTest:
#   cmake -DSTEP=build -DPREFIX=<install tree> -DCXX=<compiler> -DFLAGS=<target and instruction set>
#         -DLINK=<the link by hand> -DSUPPORT=<tests/support> -DOUT=<program> -P run.cmake
#   cmake -DSTEP=run -DEMULATOR=<qemu-arm> -DCPU=sa1100 -DOUT=<program> -P run.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
if(STEP STREQUAL "build")
  # No C library and no start files: whatever the library needs beyond what
  # the program supplies fails the link.  libgcc brings the 64-bit division
  # routines, the callers whose return is under test.
  separate_arguments(flags UNIX_COMMAND "${FLAGS}")
  archive_link(archive ${PREFIX}/lib)
  run_and_keep(built ${CXX} ${flags} -O2 -Wall -ffreestanding -fno-builtin
      -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
      -nostdlib -static -I${SUPPORT} -I${PREFIX}/include -o ${OUT} ${CMAKE_CURRENT_LIST_DIR}/freestanding.cpp
      ${archive} -lgcc)
  require_ours(${OUT})
elseif(STEP STREQUAL "run")
  # A caller that dies here would leave qemu-user's core behind.
  separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
  execute_process(COMMAND sh -c "ulimit -c 0 && exec \"$@\"" sh ${emulator} -cpu ${CPU} ${OUT}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
  message("${said}")
  if(NOT status EQUAL 0)
    get_filename_component(build ${OUT} NAME)
    message(FATAL_ERROR "the ${build} callers on ${CPU} failed (${status})")
  endif()
else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
