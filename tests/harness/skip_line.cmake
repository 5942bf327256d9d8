# SPDX-License-Identifier: 0BSD
# Builds a project of two tests registered with the suite's skip pattern,
# runs CTest on it, and checks what CTest made of each:
#   skips  prints "SKIPPED: ..." alone and exits 0: skipped
#   fails  prints a failure, then a skip line, and exits 3: failed
#   cmake -DPATTERN=<the skip pattern> -DWORK=<dir> -DCTEST=<ctest> -P skip_line.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/fails.cmake "
message(\"FAILED: a check that failed\")
message(\"SKIPPED: a case that needed root\")
message(FATAL_ERROR \"exiting non-zero\")
")
file(WRITE ${WORK}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.16)
project(skip_rule NONE)
enable_testing()
add_test(NAME skips COMMAND \${CMAKE_COMMAND} -E echo \"SKIPPED: nothing can run here\")
add_test(NAME fails COMMAND \${CMAKE_COMMAND} -P ${WORK}/fails.cmake)
set_tests_properties(skips fails PROPERTIES SKIP_REGULAR_EXPRESSION \"${PATTERN}\")
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the little project did not configure")
endif()
execute_process(COMMAND ${CTEST} --test-dir ${WORK}/build OUTPUT_VARIABLE said ERROR_VARIABLE said)
message("${said}")
if(NOT said MATCHES "skips [.]+\\*+Skipped")
  message(FATAL_ERROR "a test that prints only the skip line was not reported as skipped")
endif()
if(NOT said MATCHES "fails [.]+\\*\\*\\*Failed")
  message(FATAL_ERROR "a failing test with a skip line among its output was not reported as failed")
endif()
message("figure: harness: the skip pattern \"${PATTERN}\" skips a test that ran nothing and not one that failed")
