# SPDX-License-Identifier: 0BSD
# Builds the program for one userland against the installed tree, linked as
# FORM says, and, once it is shown to carry this routine with one
# description of its frame, steps through the routine with gdb-multiarch
# over qemu-arm's gdbstub (step.sh, step.py).
#   cmake -DUSERLAND=armel|armhf -DFORM=once|twice|partial -DPREFIX=<install tree>
#         -DCHECK=<aeabi-ldiv0-check> -DWORK=<dir> -P run.cmake
# FORM: once (-laeabi_ldiv0), twice (-laeabi_ldiv0 -laeabi_ldiv0), partial
# (the program's code and the library linked with -r into one object first,
# which is then linked with the library again)
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
start_work()
set(READELF ${triplet}-readelf)
set(program ${WORK}/program)
# The program's own functions with debug information, as one debugs them;
# armhf's are Thumb-2, calling the ARM routine.
set(cc ${triplet}-gcc -g -O1)
set(library -L${PREFIX}/lib -laeabi_ldiv0)
if(FORM STREQUAL "once")
  run(${cc} ${here}/program.c ${TRACE} ${library} -o ${program})
elseif(FORM STREQUAL "twice")
  run(${cc} ${here}/program.c ${TRACE} ${library} -laeabi_ldiv0 -o ${program})
elseif(FORM STREQUAL "partial")
  run(${cc} -nostdlib -r ${here}/program.c ${library} -o ${WORK}/partial.o)
  run(${cc} ${WORK}/partial.o ${TRACE} ${library} -o ${program})
else()
  message(FATAL_ERROR "unknown FORM '${FORM}'")
endif()
require_ours(${program})
execute_process(COMMAND ${CHECK} ${program} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "aeabi-ldiv0-check says ${checked} of the program, not 0: not run")
endif()

# One description of the routine's frame, where it lies: a copy the link
# dropped must take its description with it, not leave a second one for the
# same code, nor a stale one at address 0.
execute_process(COMMAND ${READELF} -sW ${program} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH " ([0-9a-f]+) +([0-9]+) FUNC +GLOBAL +[A-Z]+ +[0-9]+ __aeabi_ldiv0\n" _ "${symbols}")
math(EXPR start "0x${CMAKE_MATCH_1}")
set(size ${CMAKE_MATCH_2})
execute_process(COMMAND ${READELF} --debug-dump=frames ${program} OUTPUT_VARIABLE frames COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "FDE cie=[0-9a-f]+ pc=[0-9a-f]+\\.\\.[0-9a-f]+" descriptions "${frames}")
set(found "")
foreach(description IN LISTS descriptions)
  string(REGEX MATCH "pc=([0-9a-f]+)\\.\\.([0-9a-f]+)" _ "${description}")
  math(EXPR from "0x${CMAKE_MATCH_1}")
  math(EXPR length "0x${CMAKE_MATCH_2} - ${from}")
  if(length EQUAL size)
    list(APPEND found ${CMAKE_MATCH_1})
  endif()
endforeach()
math(EXPR start_hex "${start}" OUTPUT_FORMAT HEXADECIMAL)
list(LENGTH found count)
list(GET found 0 first)
math(EXPR first "0x${first}")
if(NOT count EQUAL 1 OR NOT first EQUAL start)
  message(FATAL_ERROR "${count} descriptions of a frame the routine's size (${size} bytes), at ${found}: "
                      "not one, at ${start_hex}")
endif()

execute_process(COMMAND sh ${here}/step.sh /usr/${triplet} ${program}
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
message("${said}")
string(REGEX MATCH "stepped to [0-9]+ instructions" stepped "${said}")
if(NOT status EQUAL 0 OR said MATCHES "FAILED" OR NOT stepped)
  message(FATAL_ERROR "gdb could not follow the routine's frame at every instruction (${status})")
endif()
message("figure: gdb over qemu-arm, ${USERLAND}, linked ${FORM}: ${stepped}, one description of the frame, "
        "the backtrace and finish right at each")
