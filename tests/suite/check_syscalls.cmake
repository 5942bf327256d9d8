# SPDX-License-Identifier: 0BSD
# Runs one_call under qemu-arm -strace, once its link is shown to have taken
# this library's routine, and compares the system calls made between its two
# markers with WANT.
#   cmake -DLINKED_RUN=<linked-run.sh ...> -DEMULATOR=<cmd> -DPROGRAM=<one_call> -DTHREAD=main|worker
#         -DWANT="<a b c>" -P check_syscalls.cmake
separate_arguments(linked_run UNIX_COMMAND "${LINKED_RUN}")
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${linked_run} ${emulator} -strace -- ${PROGRAM} ${THREAD}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${THREAD} failed (${status}):\n${out}${err}")
endif()

# qemu prints each call as "<pid> name(args) = result", with the process id
# for every thread, and a call that blocks (the main thread's join) leaves its
# line open while the worker's calls follow on it: so take the calls as they
# come, wherever they stand on a line.
string(REGEX MATCHALL "[0-9]+ [a-z0-9_]+\\(" calls "${err}")
set(markers 0)
set(seen "")
foreach(call IN LISTS calls)
  string(REGEX REPLACE "^[0-9]+ ([a-z0-9_]+)\\($" "\\1" call "${call}")
  if(call STREQUAL "getppid")
    math(EXPR markers "${markers} + 1")
  elseif(markers EQUAL 1)
    list(APPEND seen ${call})
  endif()
endforeach()

if(NOT markers EQUAL 2)
  message(FATAL_ERROR "expected two markers in the trace, found ${markers}:\n${err}")
endif()
list(JOIN seen " " seen_text)
if(NOT seen_text STREQUAL WANT)
  message(FATAL_ERROR "system calls of one call from the ${THREAD} thread:\n"
                      "  made:   ${seen_text}\n  wanted: ${WANT}")
endif()
message(STATUS "${THREAD} thread: ${seen_text}")
