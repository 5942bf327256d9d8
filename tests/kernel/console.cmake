# SPDX-License-Identifier: 0BSD
# What a test machine's console says of its runs, read as /init reports
# them: one line "init: STATUS WHAT" for each (0 passed; anything else,
# 77 included, failed: nothing may be skipped on a kernel), and "init: end"
# once all have run.
#   console_verdict(failures ran console): `failures` the runs that did not
#   pass ("WHAT: exit status STATUS"), and "no end" if the machine did not
#   get to the end; `ran` every WHAT that ran.
function(console_verdict failures_out ran_out console)
  string(REPLACE ";" "," console "${console}")
  string(REGEX MATCHALL "\ninit: [0-9]+ [^\n]*" lines "\n${console}")
  set(failures "")
  set(ran "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^\ninit: ([0-9]+) ([^\n]*)$" line "${line}")
    list(APPEND ran "${CMAKE_MATCH_2}")
    if(NOT CMAKE_MATCH_1 EQUAL 0)
      list(APPEND failures "${CMAKE_MATCH_2}: exit status ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT "\n${console}" MATCHES "\ninit: end\n")
    list(APPEND failures "no end: the machine stopped before every program had run")
  endif()
  set(${failures_out} "${failures}" PARENT_SCOPE)
  set(${ran_out} "${ran}" PARENT_SCOPE)
endfunction()
