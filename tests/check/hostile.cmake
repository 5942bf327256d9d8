# SPDX-License-Identifier: 0BSD
# Files made to mislead the checker, each built here and only read, and what
# it must answer of each: never 0 for a file that does not carry the
# routine, 3 for anything damaged, and one line per file whatever bytes its
# name or contents hold.
#   cmake -DCASE=<case> -DPREFIX=<install tree> -DCHECK=<aeabi-ldiv0-check> -DWORK=<dir> -P hostile.cmake
# (CASE: see the table in CMakeLists.txt.)
include(${CMAKE_CURRENT_LIST_DIR}/start.cmake)

# A program whose divisions take the toolchain's routine, and one that
# carries this library's: neither is ever run.
set(plain ${WORK}/plain)
set(carrying ${WORK}/carrying)
run(${cc} ${program} -o ${plain})
run(${cc} ${program} ${ours} -o ${carrying})

if(CASE STREQUAL "fuzz")
  # Random mutations of a carrying program, a plain one and a shared library
  # that carries it (fuzz.pl).  The seed changes by the day, and is printed
  # for a failure to be made again: AEABI_LDIV0_FUZZ_SEED=<seed>.
  run(${cc} -fPIC -shared ${links}/divide.c ${ours} -o ${WORK}/library.so)
  if(DEFINED ENV{AEABI_LDIV0_FUZZ_SEED})
    set(seed $ENV{AEABI_LDIV0_FUZZ_SEED})
  else()
    string(TIMESTAMP seed "%Y%j" UTC)
  endif()
  execute_process(COMMAND perl ${here}/fuzz.pl ${CHECK} arm-linux-gnueabi-readelf ${seed} 300 ${WORK}/mutants
                          ${carrying} ${plain} ${WORK}/library.so
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the checker failed on mutants of seed ${seed} (above; kept in ${WORK}/mutants)")
  endif()
  return()
endif()

if(CASE MATCHES "^(json|null)-form$")
  # The forms for scripts, on a carrying program under a name with a
  # newline and a quote, and a text file: each file's name, status and
  # verdict, whole.
  set(name "${WORK}/a \"quoted\"\nname")
  file(COPY_FILE ${carrying} ${name})
  file(WRITE ${WORK}/text "text\n")
  if(CASE STREQUAL "json-form")
    execute_process(COMMAND ${CHECK} --json -- ${name} ${WORK}/text OUTPUT_VARIABLE said RESULT_VARIABLE status)
    string(REGEX MATCHALL "[^\n]+" objects "${said}")
    list(LENGTH objects count)
    if(NOT count EQUAL 2 OR NOT status EQUAL 3)
      message(FATAL_ERROR "--json gave ${count} lines and status ${status}, not 2 and 3:\n${said}")
    endif()
    list(GET objects 0 first)
    string(JSON file GET "${first}" file)
    string(JSON verdict GET "${first}" verdict)
    string(JSON code GET "${first}" status)
    list(GET objects 1 second)
    string(JSON other GET "${second}" status)
  else()
    # NUL-separated: read back by Perl, each field in hex.
    execute_process(COMMAND ${CHECK} --null -- ${name} ${WORK}/text
                    COMMAND perl -e "local $/; my @f = split(/\\0/, <STDIN>, -1); print scalar(@f), ';', join(';', map { unpack('H*', $_) } @f)"
                    OUTPUT_VARIABLE said)
    string(REPLACE ";" "\n" said "${said}")
    string(REGEX MATCHALL "[^\n]+" fields "${said}")
    list(GET fields 0 count)
    if(NOT count EQUAL 7)
      message(FATAL_ERROR "--null gave ${count} fields, not six and the end: ${said}")
    endif()
    foreach(at 1 2 3 5)
      list(GET fields ${at} hex)
      string(REGEX REPLACE "(..)" "\\1;" bytes "${hex}")
      set(text "")
      foreach(byte IN LISTS bytes)
        if(byte)
          math(EXPR code "0x${byte}")
          string(ASCII ${code} character)
          string(APPEND text "${character}")
        endif()
      endforeach()
      set(field_${at} "${text}")
    endforeach()
    set(file "${field_1}")
    set(code "${field_2}")
    set(verdict "${field_3}")
    set(other "${field_5}")
  endif()
  if(NOT file STREQUAL name OR NOT code EQUAL 0 OR NOT verdict MATCHES "^carries this routine" OR NOT other EQUAL 3)
    message(FATAL_ERROR "${CASE}: \"${file}\" ${code} \"${verdict}\", then ${other}")
  endif()
  message("${CASE}: the name with its newline and quotes whole, status and verdict apart")
  return()
endif()

# The checker's arguments, and what it must answer: status and a pattern.
set(arguments ${WORK}/fixture)
set(fixture ${WORK}/fixture)
set(lines 1)
if(CASE STREQUAL "response-file")
  # readelf would read the file named inside it.
  set(fixture ${WORK}/@tool)
  file(WRITE ${fixture} "${carrying}\n")
  set(arguments ${fixture})
  set(want 3 "not an ELF file")
elseif(CASE STREQUAL "rpath-note-lines")
  # A run path shaped like a note in readelf's listing.
  run(${cc} ${program} "-Wl,-rpath,/x\n  aeabi_ldiv0          0x00000008\tNT_VERSION (version)\t   description data: 31 2e 33 2e 30 00 \n" -o ${fixture})
  set(want 1 "does not carry this routine")
elseif(CASE MATCHES "^strip-(x|keep-main|n-ldivmod)$")
  # A symbol table left with only some of its symbols.
  set(option_x -x)
  set(option_keep-main -K main)
  set(option_n-ldivmod -N __aeabi_ldivmod)
  run(arm-linux-gnueabi-strip ${option_${CMAKE_MATCH_1}} ${plain} -o ${fixture})
  set(want 1 "does not carry this routine")
elseif(CASE MATCHES "^(symtab-link|symtab-size|strtab-offset|symtab-sparse|sparse-2g)$")
  # One field of a section header damaged (patch.pl): the plain program's,
  # grown first where the case says, to a hole of zeros at its end that
  # the symbol table is pointed at (sparse), or to 2 GB, nearly all a hole,
  # whose symbol table then claims nearly all of it, answered at once.
  file(COPY_FILE ${plain} ${fixture})
  file(SIZE ${fixture} size)
  #   case           grow to  section  field   value       it says  (-: not grown)
  set(damage
    symtab-link      -        .symtab  link    1           "damaged"
    symtab-size      -        .symtab  size    0x7ffffff0  "truncated or damaged"
    strtab-offset    -        .strtab  offset  0x7ffffff0  "truncated or damaged"
    symtab-sparse    +1M      .symtab  offset  ${size}     "damaged"
    sparse-2g        2G       .symtab  size    0x7fff0000  "too large to check")
  list(FIND damage ${CASE} at)
  foreach(field grow section name value says)
    math(EXPR at "${at} + 1")
    list(GET damage ${at} ${field})
  endforeach()
  if(NOT grow STREQUAL "-")
    run(truncate -s ${grow} ${fixture})
  endif()
  run(perl ${here}/patch.pl ${fixture} ${section} ${name} ${value})
  set(want 3 "${says}")
elseif(CASE STREQUAL "owner-prefix")
  # A note of an owner that only begins with this library's name.
  file(WRITE ${WORK}/note.s "        .section .note.fake, \"a\", %note
        .p2align 2
        .long   2f - 1f
        .long   4f - 3f
        .long   1
1:      .asciz  \"aeabi_ldiv0 not really\"
2:      .p2align 2
3:      .asciz  \"1.3.0\"
4:      .p2align 2
")
  run(${cc} ${program} ${WORK}/note.s -o ${fixture})
  set(want 3 "damaged: a note owned by aeabi_ldiv0 not really")
elseif(CASE STREQUAL "newline-needed")
  # A needed library whose name holds a newline and a verdict for another file.
  set(soname "libx.so\n/usr/sbin/sshd: carries this routine (aeabi_ldiv0 1.3.0): its 64-bit divisions reach it")
  file(WRITE ${WORK}/x.c "int x;\n")
  run(${cc} -shared -fPIC ${WORK}/x.c "-Wl,-soname,${soname}" -o ${WORK}/libx.so)
  run(arm-linux-gnueabi-g++ -O2 -I${here}/../support -x c++ ${program} -x none -Wl,--no-as-needed ${WORK}/libx.so
      -o ${fixture})
  set(want 2 "does not carry this routine.*libx.so\\\\012/usr/sbin/sshd")
elseif(CASE STREQUAL "escapes-in-name")
  string(ASCII 27 escape)
  set(fixture "${WORK}/a\nb${escape}[31mc")
  file(COPY_FILE ${carrying} ${fixture})
  set(arguments ${fixture})
  set(want 0 "carries this routine")
elseif(CASE STREQUAL "fifo")
  run(mkfifo ${fixture})
  set(want 3 "not a regular file")
elseif(CASE STREQUAL "option-names")
  # Files named like options, after --.
  file(COPY_FILE ${carrying} ${WORK}/-h)
  file(COPY_FILE ${carrying} ${WORK}/-)
  set(arguments -- -h -)
  set(lines 2)
  set(want 0 "carries this routine")
elseif(CASE STREQUAL "cut-headers")
  # No section headers, and cut inside the program headers.
  run(arm-linux-gnueabi-strip -s ${carrying} -o ${WORK}/stripped)
  run(sh -c "head -c 100 '${WORK}/stripped' >'${fixture}'")
  set(want 3 "truncated or damaged")
elseif(CASE STREQUAL "debug-file")
  run(arm-linux-gnueabi-objcopy --only-keep-debug ${carrying} ${fixture})
  set(want 3 "holds no code")
elseif(CASE STREQUAL "another-routine")
  # The object stripped of its symbols, then linked: the program takes the
  # toolchain's __aeabi_ldiv0 yet keeps this one's code and its note, whose
  # address the stripping has lost.
  run(arm-linux-gnueabi-strip -s ${PREFIX}/lib/aeabi_ldiv0/__aeabi_ldiv0.o -o ${WORK}/stripped.o)
  run(${cc} ${program} ${WORK}/stripped.o -o ${fixture})
  set(want 1 "carries a note of aeabi_ldiv0 [^ ]+, but what it points at is not this routine")
elseif(CASE MATCHES "^object-strip-(unneeded|debug)$")
  # The object stripped as the docs say it may be: the program still takes
  # this routine.
  run(arm-linux-gnueabi-strip --strip-${CMAKE_MATCH_1} ${PREFIX}/lib/aeabi_ldiv0/__aeabi_ldiv0.o -o ${WORK}/stripped.o)
  run(${cc} ${program} ${WORK}/stripped.o -o ${fixture})
  set(want 0 "carries this routine .*: its 64-bit divisions reach it")
elseif(CASE STREQUAL "elf-only")
  # Files that are not ELF pass unseen, and leave the status alone.
  file(WRITE ${WORK}/text "#!/bin/sh\n")
  set(arguments -e ${WORK}/text ${carrying})
  set(fixture ${carrying})
  set(want 0 "carries this routine")
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

# At once, whatever the file: a time limit on the checker itself.
execute_process(COMMAND ${CHECK} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE errors
                WORKING_DIRECTORY ${WORK} TIMEOUT 20)
message("aeabi-ldiv0-check: ${status}\n${said}${errors}")
list(GET want 0 want_status)
list(GET want 1 want_says)
string(REGEX MATCHALL "\n" newlines "${said}")
list(LENGTH newlines printed)
if(NOT status STREQUAL want_status)
  message(FATAL_ERROR "status ${status}, not ${want_status}")
elseif(NOT printed EQUAL lines)
  message(FATAL_ERROR "${printed} lines, not ${lines}: a file is one line")
elseif(NOT said MATCHES ": ${want_says}")
  message(FATAL_ERROR "it did not say \"${want_says}\"")
endif()
foreach(code RANGE 1 127)
  if(code LESS 32 AND NOT code EQUAL 10 OR code EQUAL 127)
    string(ASCII ${code} control)
    string(FIND "${said}" "${control}" at)
    if(at GREATER_EQUAL 0)
      message(FATAL_ERROR "it printed the control character ${code}")
    endif()
  endif()
endforeach()
