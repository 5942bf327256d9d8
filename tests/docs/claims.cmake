# SPDX-License-Identifier: 0BSD
# What the docs say of the tests and of the checker, held to what the tests
# and the checker hold: the cases they list, the counts and bounds they
# quote.  Fails listing every claim that does not hold.
#   cmake -DSOURCE=<source tree> -P claims.cmake
cmake_minimum_required(VERSION 3.16)
set(faults "")
function(claim ok what)
  if(NOT ok)
    set_property(GLOBAL APPEND PROPERTY faults "${what}")
  endif()
endfunction()
function(says out file pattern)
  file(READ ${SOURCE}/${file} text)
  string(REPLACE "\n" " " text "${text}")
  string(REGEX REPLACE "  +" " " text "${text}")
  if(text MATCHES "${pattern}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
# The number a CMake list or a C++ constant in a file holds.
function(number_in out file pattern)
  file(READ ${SOURCE}/${file} text)
  string(REGEX MATCH "${pattern}" _ "${text}")
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# docs/TESTING.md's table of check.hostile.*: the cases of
# tests/check/CMakeLists.txt, each as it says it.
file(READ ${SOURCE}/tests/check/CMakeLists.txt cases)
string(REGEX MATCH "\nset\\(hostile\n(.*)\\)\nset\\(table" _ "${cases}")
string(REGEX MATCHALL "\n  [a-z0-9-]+ +\"[^\n]*\"" rows "\n${CMAKE_MATCH_1}")
set(held "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\n  ([a-z0-9-]+) +\"(.*)\"$" _ "${row}")
  string(REPLACE "\\\\" "\\" what "${CMAKE_MATCH_2}")
  list(APPEND held "| `check.hostile.${CMAKE_MATCH_1}` | ${what} |")
endforeach()
file(STRINGS ${SOURCE}/docs/TESTING.md listed REGEX "^\\| `check\\.hostile\\.")
claim("${listed}" STREQUAL "${held}" "docs/TESTING.md's check.hostile.* table is not tests/check/CMakeLists.txt's")
list(LENGTH held hostile_cases)

# The links' matrix: how many combinations there are, and how many the
# table takes.
set(product 1)
foreach(list forms modes drivers linkers userlands)
  number_in(items tests/links/CMakeLists.txt "\nset\\(${list} ([^)]*)\\)")
  separate_arguments(items UNIX_COMMAND "${items}")
  list(LENGTH items ${list})
  math(EXPR product "${product} * ${${list}}")
endforeach()
math(EXPR taken "${forms} * ${modes} * ${userlands}")
says(ok docs/TESTING.md "Of the ${product} combinations it takes ${taken}:")
claim(${ok} "docs/TESTING.md does not say the links take ${taken} of ${product} combinations")
says(ok docs/TESTING.md "now all ${taken} link")
claim(${ok} "docs/TESTING.md does not say all ${taken} links link")
says(ok tests/links/CMakeLists.txt "The whole product is ${product} links")
claim(${ok} "tests/links/CMakeLists.txt does not say the whole product is ${product}")

# The stack: the bound stack.* holds a call to, and the frame abi.frame
# holds the routine's to.
number_in(most tests/stack/stack_use.cpp "kMostBeyondBare = ([0-9]+);")
number_in(entry tests/abi/CMakeLists.txt "-DENTRY=([0-9]+)")
number_in(limit tests/abi/CMakeLists.txt "-DLIMIT=([0-9]+)")
foreach(file README.md man/__aeabi_ldiv0.3)
  says(ok ${file} "frame is ${entry} bytes, and (a|one) call takes at most ${most} bytes of stack beyond a bare system call")
  claim(${ok} "${file} does not say the frame is ${entry} bytes and a call at most ${most} beyond a bare system call")
endforeach()
says(ok docs/PERFORMANCE.md "takes more than ${most} bytes beyond the bare system call")
claim(${ok} "docs/PERFORMANCE.md does not say the test fails past ${most} bytes")
says(ok docs/TESTING.md "routine's frames at most ${limit} bytes")
claim(${ok} "docs/TESTING.md does not say the routine's frames are at most ${limit} bytes")

# The fuzz test's count of mutants.
number_in(mutants tests/check/hostile.cmake "\\$\\{seed\\} ([0-9]+) \\$\\{WORK\\}/mutants")
says(ok docs/TESTING.md "makes ${mutants} random mutants each")
claim(${ok} "docs/TESTING.md does not say the fuzz test makes ${mutants} mutants of each file")

# The Debian sources rebuilt, as docs/SYSTEM.md names them.
number_in(rebuilt tests/system/CMakeLists.txt "set\\(AEABI_LDIV0_REBUILT_SOURCES ([^)]*)\\)")
separate_arguments(rebuilt UNIX_COMMAND "${rebuilt}")
foreach(source IN LISTS rebuilt)
  says(ok docs/SYSTEM.md "cross-builds[^.]*[ (]${source}[ ,]")
  claim(${ok} "docs/SYSTEM.md does not name ${source} among the sources rebuilt")
endforeach()
list(LENGTH rebuilt count)
set(counts one two three four five six seven eight nine)
math(EXPR at "${count} - 1")
list(GET counts ${at} in_words)
says(ok docs/TESTING.md "cross-builds ${in_words} of Debian's source packages")
claim(${ok} "docs/TESTING.md does not say the rebuild takes ${in_words} of Debian's source packages")

# The checker's bounds, as its manual page states them.
foreach(bound "TABLE 64 << 20:64 MiB of any one table" "NOTES 1 << 20:1 MiB of notes"
              "SYMBOLS 1 << 22:4 Mi symbols counted" "NEEDED 1024:1024 needed libraries" "NAME 4096:names of 4096 bytes")
  string(REGEX MATCH "^([A-Z]+) ([^:]+):(.*)$" _ "${bound}")
  set(name ${CMAKE_MATCH_1})
  set(value "${CMAKE_MATCH_2}")
  set(stated "${CMAKE_MATCH_3}")
  string(REPLACE "<" "\\<" value_pattern "${value}")
  says(ok tools/aeabi-ldiv0-check "my \\$${name} = ${value};")
  claim(${ok} "aeabi-ldiv0-check's ${name} is not ${value}")
  string(REPLACE " " "[ \\\\]+" stated_pattern "${stated}")
  says(ok man/aeabi-ldiv0-check.1 "${stated_pattern}")
  claim(${ok} "aeabi-ldiv0-check(1) does not state ${stated}")
endforeach()

get_property(faults GLOBAL PROPERTY faults)
if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "claims of the docs that do not hold:\n  ${faults}")
endif()
message("figure: docs: ${hostile_cases} hostile cases, the links' ${taken} of ${product}, the stack's ${most} and "
        "${entry} bytes, the frames' ${limit}, ${mutants} mutants, ${count} Debian sources and the checker's bounds "
        "as the tests and the checker hold them")
