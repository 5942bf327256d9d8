# SPDX-License-Identifier: 0BSD
# Builds the backtrace program, and runs it under qemu-arm once its link has
# taken this library's routine.
#   cmake -DUSERLAND=armel|armhf -DLANGUAGE=c|c++ -DMODE=dynamic|static -DPREFIX=<install tree>
#         -DLINK=<the link by hand>
#         -DSOURCE=<backtrace.c> -DSUPPORT=<tests/support> -DOUT=<program> -P run.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
set(triplet arm-linux-gnueabi)
if(USERLAND STREQUAL "armhf")
  set(triplet arm-linux-gnueabihf)
endif()
set(driver ${triplet}-gcc)
set(flags -O2 -funwind-tables)
if(LANGUAGE STREQUAL "c++")
  set(driver ${triplet}-g++)
  list(APPEND flags -fnon-call-exceptions)
endif()
if(MODE STREQUAL "static")
  list(APPEND flags -static)
endif()
archive_link(library ${PREFIX}/lib)
file(REMOVE ${OUT})
run_and_keep(built ${driver} ${flags} -I${SUPPORT} -x ${LANGUAGE} ${SOURCE} -x none ${library} -o ${OUT})
require_ours(${OUT})
run(qemu-arm -L /usr/${triplet} ${OUT})
