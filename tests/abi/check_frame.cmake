# SPDX-License-Identifier: 0BSD
# The stack one call takes in the routine's own code: what its ARM code
# pushes and sets aside (ENTRY bytes: the 128-byte record, the value, the
# registers it uses, the return address) and the frame of each function the
# compiler built beside it, if any, as it reported them (-fstack-usage).  Nothing is
# sized at run time, and all of it together is at most LIMIT bytes.
#   cmake -DOBJECT=<routine's object> -DNM=<nm> -DENTRY=152 -DLIMIT=176 -P check_frame.cmake
cmake_minimum_required(VERSION 3.25)
string(REGEX REPLACE "\\.o(bj)?$" ".su" report "${OBJECT}")
set(lines "")
if(EXISTS "${report}")
  file(STRINGS "${report}" lines)
else()
  # clang writes no report for an object whose every function is written
  # out in assembly; any other function would need one.
  execute_process(COMMAND ${NM} --defined-only ${OBJECT} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL " [Tt] [^\n]+" functions "${symbols}")
  list(REMOVE_ITEM functions " T __aeabi_ldiv0")
  # (The assembler's own labels are no functions: clang keeps the one the
  # note's word refers to.)
  list(FILTER functions EXCLUDE REGEX "^ t \\.L")
  if(functions)
    message(FATAL_ERROR "no stack usage report ${report} for ${functions}: was the library built with "
                        "-fstack-usage?")
  endif()
endif()
set(total ${ENTRY})
set(parts "entry ${ENTRY}")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[^\t]*:([^:\t]+)\t([0-9]+)\t([a-z,]+)$")
    message(FATAL_ERROR "cannot read this line of ${report}: ${line}")
  endif()
  set(function "${CMAKE_MATCH_1}")
  set(bytes ${CMAKE_MATCH_2})
  set(kind ${CMAKE_MATCH_3})
  message("frame: ${function}: ${bytes} bytes, ${kind}")
  if(NOT kind STREQUAL "static")
    message(FATAL_ERROR "${function} sizes its frame at run time (${kind})")
  endif()
  math(EXPR total "${total} + ${bytes}")
  string(APPEND parts " + ${bytes}")
endforeach()
if(total GREATER LIMIT)
  message(FATAL_ERROR "one call takes ${total} bytes of the routine's own frames (${parts}), more than ${LIMIT}")
endif()
message("figure: frame: __aeabi_ldiv0 ${total} bytes (${parts}) of at most ${LIMIT}")
