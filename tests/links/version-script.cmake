# SPDX-License-Identifier: 0BSD
# A shared library that divides, links the library and has a version
# script, as distributions' libraries do: SCRIPT local keeps everything but
# its own function local (`local: *;`), global names __aeabi_ldiv0 under
# `global:` too.  Its answer from aeabi-ldiv0-check must be WANT, and where
# its divisions go, worked out from readelf (reach.cmake), REACH: a program
# that links it (and the library too, with PROGRAM_TOO) runs only where that
# is this routine.
#   cmake -DLANGUAGE=c|c++ -DSCRIPT=local|global -DPROGRAM_TOO=ON|OFF -DWANT=0|1|2
#         -DREACH=<reached, or whose routine> -DUSERLAND=armel|armhf -DPREFIX=<install tree>
#         -DCHECK=<aeabi-ldiv0-check> -DWORK=<dir> -P version-script.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/reach.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
start_reach()
set(libdir ${PREFIX}/lib)
if(LANGUAGE STREQUAL "c++")
  set(cc ${triplet}-g++ -x c++)
else()
  set(cc ${triplet}-gcc -x c)
endif()
if(SCRIPT STREQUAL "global")
  set(exported "divide_by_zero; __aeabi_ldiv0;")
else()
  set(exported "divide_by_zero;")
endif()
file(WRITE ${WORK}/exports.map "{ global: ${exported} local: *; };\n")
set(module ${WORK}/libdivide.so)
set(program ${WORK}/program)
run(${cc} -O2 -fPIC -shared -Wl,-soname,libdivide.so -Wl,--version-script,${WORK}/exports.map
    ${here}/divide.c -x none ${TRACE} -L${libdir} -laeabi_ldiv0 -o ${module})
set(library "")
if(PROGRAM_TOO)
  set(library -L${libdir} -laeabi_ldiv0)
endif()
run(${cc} -O2 -I${here}/../support ${here}/program.c -x none ${module} -Wl,-rpath,${WORK} ${TRACE} ${library}
    -o ${program})
require_ours(${module})

execute_process(COMMAND ${CHECK} ${module} OUTPUT_VARIABLE verdict RESULT_VARIABLE checked)
message("${verdict}")
destination(outcome ${module} FALSE)
message("its divisions go to: ${outcome}")
if(NOT checked EQUAL WANT OR NOT outcome STREQUAL REACH)
  message(FATAL_ERROR "aeabi-ldiv0-check says ${checked}, not ${WANT}; the divisions go to ${outcome}, not ${REACH}")
endif()
message("figure: links: ${LANGUAGE} shared library, version script ${SCRIPT}, program linked with the library ${PROGRAM_TOO}: aeabi-ldiv0-check ${checked}, "
        "divisions to ${outcome}")
if(NOT outcome STREQUAL "reached")
  return()  # the toolchain's routine: never run
endif()
run_reached(${program})
