# SPDX-License-Identifier: 0BSD
# Builds the C cases against musl and the installed archive, or runs them.
#   cmake -DSTEP=build -DUSERLAND=armel|armhf -DMUSL=<cache> -DPREFIX=<install tree>
#         -DLINK=<the link by hand> -DSUPPORT=<tests/support> -DOUT=<program> -P run.cmake
#   cmake -DSTEP=run -DOUT=<program> [-DLAUNCHER=<refuse_queuing> -DREFUSAL=<name>] -P run.cmake
# armel: compiled by clang for ARMv4 in ARM state against musl's headers,
# linked by the GNU cross gcc with Debian's musl-gcc specs (musl's start
# files and libc, the cross libgcc); armhf: Debian's musl-gcc wrapper, that
# is the armhf gcc with those specs.  Static, as musl programs mostly are.
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)

if(STEP STREQUAL "build")
  set(specs ${MUSL}/${USERLAND}/musl-gcc.specs)
  file(REMOVE ${OUT})
  archive_link(archive ${PREFIX}/lib)
  set(source ${CMAKE_CURRENT_LIST_DIR}/cases.c)
  if(USERLAND STREQUAL "armel")
    execute_process(COMMAND clang -print-resource-dir OUTPUT_VARIABLE resources
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    run(clang --target=arm-linux-musleabi -march=armv4 -marm -mfloat-abi=soft -O2 -Wall
        -nostdinc -isystem ${MUSL}/armel/usr/include/arm-linux-musleabi -isystem ${resources}/include
        -I${SUPPORT} -c ${source} -o ${OUT}.o)
    run_and_keep(built arm-linux-gnueabi-gcc -march=armv4 -marm -static -specs ${specs}
                 ${OUT}.o ${archive} -o ${OUT})
  else()
    run_and_keep(built arm-linux-gnueabihf-gcc -O2 -Wall -static -specs ${specs} -I${SUPPORT}
                 ${source} ${archive} -o ${OUT})
  endif()
  require_ours(${OUT})
  return()
endif()

if(STEP STREQUAL "run")
  set(launch "")
  if(DEFINED REFUSAL)
    set(launch ${LAUNCHER} ${REFUSAL})
  endif()
  execute_process(COMMAND ${launch} qemu-arm ${OUT} OUTPUT_VARIABLE said ERROR_VARIABLE said
                  RESULT_VARIABLE status)
  message("${said}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status})")
  endif()
  return()
endif()
message(FATAL_ERROR "unknown STEP '${STEP}'")
