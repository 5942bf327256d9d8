# SPDX-License-Identifier: 0BSD
# Holds the harness to one of its rules (CMakeLists.txt says which).
#   cmake -DRULE=exit-status -DWORK=<dir> -DCTEST=<ctest> -DNEEDS=<needs.sh ...> -P rule.cmake
#   cmake -DRULE=console -DCONSOLE=<kernel/console.cmake> -P rule.cmake
#   cmake -DRULE=link-first -DWORK=<dir> -DLINKED_RUN=<linked-run.sh ...> -DCXX=<compiler>
#         -DCXXFLAGS=<flags> -P rule.cmake
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

if(RULE STREQUAL "exit-status")
  # A little project of tests registered as every test here is, and what
  # CTest made of each:
  #   name                  what it does                              CTest must say
  set(cases
    passes                  "exit 0"                                  Passed
    skips                   "needs"                                   Skipped
    says-skipped-but-fails  "echo 'skipped: not really' && exit 3"    Failed
    says-passed-but-fails   "echo 'figure: 4 of 4 passed' && exit 1"  Failed
    skips-where-it-may-not  "exit 77"                                 Failed)
  set(needs "")
  foreach(word IN LISTS NEEDS)
    string(APPEND needs " \"${word}\"")
  endforeach()
  set(project "cmake_minimum_required(VERSION 3.16)\nproject(rule NONE)\nenable_testing()\n")
  set(table ${cases})
  while(table)
    list(POP_FRONT table name does says)
    if(does STREQUAL "needs")
      string(APPEND project "add_test(NAME ${name} COMMAND ${needs} false \"it cannot run here\" sh -c \"exit 0\")\n")
    else()
      string(APPEND project "add_test(NAME ${name} COMMAND sh -c \"${does}\")\n")
    endif()
    if(NOT name STREQUAL "skips-where-it-may-not")
      string(APPEND project "set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)\n")
    endif()
  endwhile()
  file(WRITE ${WORK}/CMakeLists.txt "${project}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the little project did not configure")
  endif()
  execute_process(COMMAND ${CTEST} --test-dir ${WORK}/build OUTPUT_VARIABLE said ERROR_VARIABLE said)
  message("${said}")
  while(cases)
    list(POP_FRONT cases name does says)
    if(NOT said MATCHES " ${name} [.]+[* ]*${says}")
      message(FATAL_ERROR "CTest did not report ${name} as ${says}")
    endif()
  endwhile()
  message("figure: harness: CTest reads the exit status alone: 0 passed, 77 skipped where allowed, "
          "any other failed, whatever the test printed")
  return()
endif()

if(RULE STREQUAL "console")
  include(${CONSOLE})
  #   console                                              failures it must find
  set(consoles
    "figure: kernel x\ninit: 0 as PID 1\ninit: 0 suite A\ninit: end\n"        0
    "init: 0 as PID 1\ninit: 1 suite A\ninit: 0 suite B\ninit: end\n"         1
    "init: 0 as PID 1\ninit: 77 suite A\ninit: end\n"                         1
    "init: 0 as PID 1\ninit: 139 extra /extra/x\ninit: end\n"                 1
    "init: 0 as PID 1\ninit: 0 suite A\n"                                     1)
  while(consoles)
    list(POP_FRONT consoles console want)
    console_verdict(failures ran "${console}")
    list(LENGTH failures found)
    if(NOT found EQUAL want)
      message(FATAL_ERROR "the console\n${console}\nread as ${found} failures (${failures}), not ${want}")
    endif()
  endwhile()
  message("figure: harness: a booted run that did not exit 0, a skipped one among them, or a machine "
          "that stopped early, fails the boot")
  return()
endif()

if(RULE STREQUAL "link-first")
  # A program linked with the toolchain's routine and nothing of this
  # library's; it is never run.  What linked-run.sh would run it with, had it
  # let it through, is `touch`, which would leave a mark and no more.
  file(WRITE ${WORK}/divides.cpp "volatile long long dividend = 7, zero = 0;\n"
                                "int main() { return static_cast<int>(dividend / zero); }\n")
  separate_arguments(flags UNIX_COMMAND "${CXXFLAGS}")
  execute_process(COMMAND ${CXX} ${flags} -O2 ${WORK}/divides.cpp -o ${WORK}/divides RESULT_VARIABLE built)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "the program did not build")
  endif()
  separate_arguments(linked_run UNIX_COMMAND "${LINKED_RUN}")
  execute_process(COMMAND ${linked_run} touch ${WORK}/ran -- ${WORK}/divides
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  message("${said}")
  if(status EQUAL 0 OR EXISTS ${WORK}/ran OR NOT said MATCHES "not run")
    message(FATAL_ERROR "linked-run.sh let a program through whose link took the toolchain's routine")
  endif()
  message("figure: harness: a program linked with the toolchain's routine is refused before it runs")
  return()
endif()

message(FATAL_ERROR "unknown RULE '${RULE}'")
