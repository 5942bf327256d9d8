# SPDX-License-Identifier: 0BSD
# One link by a driver that is handed the library the way a distribution
# turns it on for every link, not by any -l: gcc and g++ read the installed
# specs file (twice with TWICE: LDFLAGS passed two times on one line, as
# some builds do), clang and clang++ the installed config file.  KIND is
# what is linked: program, static, shared (a shared library, and a program
# of the same driver that links it), relocatable (-r) or nostdlib.  What
# the file that divides must show: its answer from aeabi-ldiv0-check
# (ANSWER), or for the links the driver leaves alone, no __aeabi_ldiv0 at
# all (ANSWER none); and whether its dynamic symbols export the routine
# (EXPORTS).  Programs whose divisions reach this routine, worked out from
# readelf (reach.cmake), then run under qemu-arm.
#   cmake -DDRIVER=gcc|g++|clang|clang++ -DKIND=<kind> -DTWICE=ON|OFF -DANSWER=0|1|2|none
#         -DEXPORTS=yes|no -DUSERLAND=armel|armhf -DPREFIX=<install tree> -DCHECK=<aeabi-ldiv0-check>
#         -DWORK=<dir> -P driver.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/reach.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
set(links ${here}/../links)
start_reach()
set(folder ${PREFIX}/lib/aeabi_ldiv0)
if(DRIVER MATCHES "^clang")
  string(REPLACE "clang" "" plus "${DRIVER}")
  set(cc clang${plus} --target=${triplet})
  set(turned_on --config ${folder}/aeabi_ldiv0.cfg)
else()
  set(cc ${triplet}-${DRIVER})
  set(turned_on -specs=${folder}/aeabi_ldiv0.specs)
endif()
if(TWICE)
  list(APPEND turned_on ${turned_on})
endif()
set(language c)
if(DRIVER MATCHES "\\+\\+$")
  set(language c++)
endif()
set(compile ${cc} -O2 -I${here}/../support ${turned_on} ${TRACE} -x ${language})
set(program ${WORK}/program)
set(module ${program})
if(KIND STREQUAL "program")
  run(${compile} ${links}/program.c ${links}/divide.c -o ${program})
elseif(KIND STREQUAL "static")
  run(${compile} -static ${links}/program.c ${links}/divide.c -o ${program})
elseif(KIND STREQUAL "shared")
  set(module ${WORK}/libdivide.so)
  run(${compile} -fPIC -shared -Wl,-soname,libdivide.so ${links}/divide.c -o ${module})
  run(${compile} ${links}/program.c -x none ${module} -Wl,-rpath,${WORK} -o ${program})
elseif(KIND STREQUAL "relocatable")
  set(module ${WORK}/partial.o)
  run(${compile} -fPIC -nostdlib -r ${links}/divide.c -o ${module})
elseif(KIND STREQUAL "nostdlib")
  # Nothing but a start of its own, as a kernel or a loader is linked.
  file(WRITE ${WORK}/start.c "void _start(void) { for (;;) ; }\n")
  run(${compile} -nostdlib -static ${WORK}/start.c -o ${module})
else()
  message(FATAL_ERROR "unknown KIND '${KIND}'")
endif()

execute_process(COMMAND ${READELF} -sW ${module} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
if(ANSWER STREQUAL "none")
  if(symbols MATCHES " __aeabi_ldiv0\n")
    message(FATAL_ERROR "the driver added the routine to a link it should leave alone: ${symbols}")
  endif()
  message("figure: system: ${DRIVER} ${KIND}: left alone, no __aeabi_ldiv0")
  return()
endif()
require_ours(${module})
execute_process(COMMAND ${CHECK} ${module} OUTPUT_VARIABLE verdict RESULT_VARIABLE checked)
message("${verdict}")
read_module(dynsym ${module} dynsym)
defines(exported "${dynsym}" __aeabi_ldiv0)
if(exported)
  set(exports yes)
else()
  set(exports no)
endif()
if(NOT checked EQUAL ANSWER OR NOT exports STREQUAL EXPORTS)
  message(FATAL_ERROR "aeabi-ldiv0-check says ${checked}, not ${ANSWER}; exports the routine: ${exports}, "
                      "not ${EXPORTS}")
endif()
destination(outcome ${module} FALSE)
message("figure: system: ${DRIVER} ${KIND}: aeabi-ldiv0-check ${checked}, exports it: ${exports}, "
        "its divisions go to: ${outcome}")
if(NOT outcome STREQUAL "reached")
  message(FATAL_ERROR "its divisions go to ${outcome}: not run")
endif()
run_reached(${program})
