# SPDX-License-Identifier: 0BSD
# What the scripts that build and run programs from outside share.

# The start of a script that builds in WORK for one USERLAND (armel,
# armhf): WORK emptied, and `triplet` the userland's GNU triplet.
macro(start_work)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  set(triplet arm-linux-gnueabi)
  if(USERLAND STREQUAL "armhf")
    set(triplet arm-linux-gnueabihf)
  endif()
endmacro()

# Runs a command, echoing it; stops the script if it fails.
function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ECHO STDERR RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

# Like run(), and hands back what the command printed.
function(run_and_keep out)
  execute_process(COMMAND ${ARGN} COMMAND_ECHO STDERR RESULT_VARIABLE status
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  message("${said}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
  set(${out} "${said}" PARENT_SCOPE)
endfunction()

# Programs are linked with the linker's trace of __aeabi_ldiv0 (TRACE in a
# link spelled here; LDFLAGS for builds that take it), which the log shows.
# The trace is not what decides: GNU ld names each definition it keeps, but
# gold names every copy it loads (our object twice when a link names the
# library twice, of which it keeps one) and the toolchain's own member
# whenever that is loaded for another symbol (every static link), though the
# definition it keeps is ours.  What decides is the finished file.
set(TRACE -Wl,-y,__aeabi_ldiv0)
set(ENV{LDFLAGS} "$ENV{LDFLAGS} ${TRACE}")

# The object whose routine a finished file must hold: OBJECT if the script
# was given one, else the install tree's (PREFIX, LIBDIR).
if(NOT DEFINED OBJECT AND DEFINED PREFIX)
  if(DEFINED LIBDIR)
    set(OBJECT ${PREFIX}/${LIBDIR}/aeabi_ldiv0/__aeabi_ldiv0.o)
  else()
    set(OBJECT ${PREFIX}/lib/aeabi_ldiv0/__aeabi_ldiv0.o)
  endif()
endif()
if(NOT DEFINED READELF)
  set(READELF readelf)
endif()

# The section that holds an address: its file offset for it, from
# `readelf -SW` output.  Sets ${out} to the offset, or "" if none holds it.
function(file_offset_of out sections address)
  set(${out} "" PARENT_SCOPE)
  # (Not from the "]" on: a list element with an unmatched bracket is no list.)
  string(REGEX MATCHALL "\n +\\[ *[0-9]+\\] [^ \n]+ +[A-Z_]+ +[0-9a-f]+ [0-9a-f]+ [0-9a-f]+" rows "${sections}")
  string(REGEX REPLACE "\n +\\[ *[0-9]+\\] " "" rows "${rows}")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "([0-9a-f]+) ([0-9a-f]+) ([0-9a-f]+)$" _ "${row}")
    math(EXPR start "0x${CMAKE_MATCH_1}")
    math(EXPR offset "0x${CMAKE_MATCH_2}")
    math(EXPR size "0x${CMAKE_MATCH_3}")
    if(row MATCHES " NOBITS " OR start EQUAL 0)
      continue()
    endif()
    math(EXPR end "${start} + ${size}")
    if(NOT address LESS start AND address LESS end)
      math(EXPR at "${offset} + ${address} - ${start}")
      set(${out} ${at} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The code of the one defined __aeabi_ldiv0 in `file`'s symbol table, as
# hex, with the words the linker fills in (each relocation's, from
# `relocated`, offsets into the routine) masked: ${out} is that, or a
# sentence that says why there is none.
function(routine_code out file relocated)
  execute_process(COMMAND ${READELF} -sW ${file} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  execute_process(COMMAND ${READELF} -SW ${file} OUTPUT_VARIABLE sections)
  if(NOT status EQUAL 0)
    set(${out} "unreadable: ${READELF} -s failed" PARENT_SCOPE)
    return()
  endif()
  # Only .symtab: .dynsym repeats what it exports.
  string(FIND "${symbols}" "Symbol table '.symtab'" at)
  if(at LESS 0)
    set(${out} "no symbol table" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${symbols}" ${at} -1 symbols)
  string(REGEX MATCHALL "\n *[0-9]+: [0-9a-f]+ +[0-9]+ +[A-Z]+ +[A-Z]+ +[A-Z]+ +[0-9]+ __aeabi_ldiv0\n"
         defined "${symbols}\n")
  list(LENGTH defined count)
  if(NOT count EQUAL 1)
    set(${out} "${count} definitions of __aeabi_ldiv0" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH ": ([0-9a-f]+) +([0-9]+) +FUNC " _ "${defined}")
  if(NOT CMAKE_MATCH_1)
    set(${out} "an __aeabi_ldiv0 that is not a function" PARENT_SCOPE)
    return()
  endif()
  set(size ${CMAKE_MATCH_2})
  math(EXPR value "0x${CMAKE_MATCH_1} & ~1")  # Thumb's bit, were it set
  execute_process(COMMAND ${READELF} -hW ${file} OUTPUT_VARIABLE header)
  if(header MATCHES "Type: +REL ")
    # In an object the value is the offset in its section: ours has one.
    string(REGEX MATCH "\\] \\.text\\.__aeabi_ldiv0 +PROGBITS +[0-9a-f]+ ([0-9a-f]+)" _ "${sections}")
    if(NOT CMAKE_MATCH_1)
      set(${out} "no .text.__aeabi_ldiv0" PARENT_SCOPE)
      return()
    endif()
    math(EXPR at "0x${CMAKE_MATCH_1} + ${value}")
  else()
    file_offset_of(at "${sections}" ${value})
    if(at STREQUAL "")
      set(${out} "its __aeabi_ldiv0 lies in no section" PARENT_SCOPE)
      return()
    endif()
  endif()
  file(READ ${file} code OFFSET ${at} LIMIT ${size} HEX)
  # Elsewhere than ARM (the build machine's stand-in) the compiler's code
  # has more forms of relocation than words: its size alone is compared.
  if(NOT header MATCHES "Machine: +ARM\n")
    set(${out} "size ${size}" PARENT_SCOPE)
    return()
  endif()
  math(EXPR last "${size} - 4")
  foreach(offset IN LISTS relocated)
    if(offset GREATER last)
      # So short a routine is not ours anyway.
      set(${out} "size ${size}, shorter than this library's" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  masked_words(code "${code}" "${relocated}")
  set(${out} "code ${code}" PARENT_SCOPE)
endfunction()

# Code as hex with the 4-byte words at `offsets` (bytes into it) masked as
# dots: what the linker fills in.
function(masked_words out code offsets)
  foreach(offset IN LISTS offsets)
    math(EXPR first "${offset} * 2")
    string(SUBSTRING "${code}" 0 ${first} head)
    math(EXPR rest "${first} + 8")
    string(SUBSTRING "${code}" ${rest} -1 tail)
    set(code "${head}........${tail}")
  endforeach()
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

# The offsets in the routine that OBJECT's relocations fill in.
function(relocated_words out)
  execute_process(COMMAND ${READELF} -rW ${OBJECT} OUTPUT_VARIABLE relocations)
  set(offsets "")
  string(FIND "${relocations}" "'.rel.text.__aeabi_ldiv0'" at)
  if(at GREATER_EQUAL 0)
    string(SUBSTRING "${relocations}" ${at} -1 relocations)
    string(REGEX REPLACE "\n\n.*" "" relocations "${relocations}")
    string(REGEX MATCHALL "\n([0-9a-f]+) +[0-9a-f]+ +R_ARM_[A-Z0-9_]+" rows "${relocations}")
    foreach(row IN LISTS rows)
      if(NOT row MATCHES "R_ARM_NONE")
        string(REGEX MATCH "[0-9a-f]+" offset "${row}")
        math(EXPR offset "0x${offset}")
        list(APPEND offsets ${offset})
      endif()
    endforeach()
  endif()
  set(${out} "${offsets}" PARENT_SCOPE)
endfunction()

# ours(out file): TRUE if `file` (a program, shared library or object)
# defines __aeabi_ldiv0 once in its symbol table and that is OBJECT's code,
# else a sentence that says what it holds instead.
function(ours out file)
  if(NOT EXISTS "${OBJECT}")
    message(FATAL_ERROR "no object ${OBJECT} to compare ${file} with")
  endif()
  # OBJECT's own code is read once a script.
  get_property(relocated GLOBAL PROPERTY aeabi_ldiv0_relocated)
  get_property(want GLOBAL PROPERTY aeabi_ldiv0_code)
  if(NOT want)
    relocated_words(relocated)
    routine_code(want ${OBJECT} "${relocated}")
    set_property(GLOBAL PROPERTY aeabi_ldiv0_relocated "${relocated}")
    set_property(GLOBAL PROPERTY aeabi_ldiv0_code "${want}")
  endif()
  routine_code(have ${file} "${relocated}")
  if(NOT want MATCHES "^(code|size) ")
    message(FATAL_ERROR "${OBJECT}: ${want}")
  endif()
  if(have STREQUAL want)
    set(${out} TRUE PARENT_SCOPE)
  elseif(have MATCHES "^(code|size) ")
    set(${out} "an __aeabi_ldiv0 that is not this library's" PARENT_SCOPE)
  else()
    set(${out} "${have}" PARENT_SCOPE)
  endif()
endfunction()

# require_ours(file...): stops the script unless each file defines this
# library's __aeabi_ldiv0, once: nothing of it is run.
function(require_ours)
  foreach(file IN LISTS ARGN)
    ours(verdict ${file})
    if(NOT verdict STREQUAL "TRUE")
      message(FATAL_ERROR "${file}: ${verdict}, not this library's routine: nothing is run")
    endif()
    message("${file}: defines this library's __aeabi_ldiv0, once")
  endforeach()
endfunction()

# The link by hand that the build hands in as LINK (AEABI_LDIV0_LINK_BY_HAND),
# with TRACE, after -L and a library folder, as a list: archive_link(out libdir).
function(archive_link out libdir)
  separate_arguments(words UNIX_COMMAND "${LINK}")
  set(${out} ${TRACE} -L${libdir} ${words} PARENT_SCOPE)
endfunction()

# ldconfig over a library folder, as every ldconfig of a system that holds
# the library reads it (the folder's links made, no cache written): stops
# the script if it says anything, such as that a linker script is no ELF
# file.  The build machine's ldconfig reads any machine's shared objects
# and, unless asked to say more, says nothing of them.
function(ldconfig_quiet folder)
  find_program(ldconfig ldconfig PATHS /sbin /usr/sbin REQUIRED)
  execute_process(COMMAND ${ldconfig} -n ${folder} OUTPUT_VARIABLE said ERROR_VARIABLE said
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "ldconfig over ${folder} (${status}): ${said}")
  endif()
  message("ldconfig over ${folder}: nothing to say")
endfunction()
