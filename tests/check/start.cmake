# SPDX-License-Identifier: 0BSD
# What check.cmake and hostile.cmake start with: the steps, an empty WORK,
# and how they build for armel (Debian's cross gcc and g++) the links'
# program that divides, with or without this library.
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
set(links ${here}/../links)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(libdir ${PREFIX}/lib)
set(cc arm-linux-gnueabi-gcc -O2 -I${here}/../support)
set(cxx arm-linux-gnueabi-g++ -O2 -I${here}/../support -x c++)
set(program ${links}/program.c ${links}/divide.c)
set(ours -L${libdir} -laeabi_ldiv0)
