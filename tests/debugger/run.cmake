# SPDX-License-Identifier: 0BSD
# Builds the program for one userland against the installed tree and, once
# it is shown to carry this routine, steps through the routine with
# gdb-multiarch over qemu-arm's gdbstub (step.sh, step.py).
#   cmake -DUSERLAND=armel|armhf -DPREFIX=<install tree> -DCHECK=<aeabi-ldiv0-check>
#         -DWORK=<dir> -P run.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
start_work()
set(program ${WORK}/program)
# The program's own functions with debug information, as one debugs them;
# armhf's are Thumb-2, calling the ARM routine.
run(${triplet}-gcc -g -O1 ${here}/program.c ${TRACE} -L${PREFIX}/lib -laeabi_ldiv0 -o ${program})
require_ours(${program})
execute_process(COMMAND ${CHECK} ${program} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "aeabi-ldiv0-check says ${checked} of the program, not 0: not run")
endif()
execute_process(COMMAND sh ${here}/step.sh /usr/${triplet} ${program}
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
message("${said}")
string(REGEX MATCH "stepped to [0-9]+ instructions" stepped "${said}")
if(NOT status EQUAL 0 OR said MATCHES "FAILED" OR NOT stepped)
  message(FATAL_ERROR "gdb could not follow the routine's frame at every instruction (${status})")
endif()
message("figure: gdb over qemu-arm, ${USERLAND}: ${stepped}, the backtrace and finish right at each")
