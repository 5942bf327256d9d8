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
elseif(CASE MATCHES "^(many-note-headers|many-note-sections|endless-hash|huge-buckets|huge-note|huge-relocations|many-needed)$")
  # Headers that claim far more than the file holds (forge.pl says what
  # each is): answered within the time and memory every case here has, and
  # the carrying program after it still checked.
  run(perl ${here}/forge.pl ${CASE} ${plain} ${fixture})
  #   case                status  what it says
  set(claims
    many-note-headers     3       "too large to check: notes of more than"
    many-note-sections    1       "does not carry this routine: its 64-bit divisions reach the toolchain's"
    endless-hash          3       "too large to check: a GNU hash chain past"
    huge-buckets          3       "too large to check: a GNU hash table of 67108863 buckets"
    huge-note             3       "too large to check: notes of more than"
    huge-relocations      1       "does not carry this routine, and with no symbol table"
    many-needed           3       "damaged: a needed library is longer than any name")
  list(FIND claims ${CASE} at)
  math(EXPR at "${at} + 1")
  list(GET claims ${at} status)
  math(EXPR at "${at} + 1")
  list(GET claims ${at} says)
  set(arguments ${fixture} ${carrying})
  set(lines 2)
  set(want ${status} "${says}" "carries this routine")
elseif(CASE MATCHES "^cut-(short-header|phdrs|load|shdrs|section|section0|buckets|chain)$")
  # Each read the checker makes past the end of the file, by its own
  # message (forge.pl makes each).
  #   case               forged            what it says
  set(cuts
    cut-short-header    short-header      "truncated or damaged: no whole ELF header"
    cut-phdrs           phdrs-past-end    "truncated or damaged: the file ends before the end of the program headers"
    cut-load            load-past-end     "truncated or damaged: a segment lies past the end of the file"
    cut-shdrs           shdrs-past-end    "truncated or damaged: the file ends before the end of the section headers"
    cut-section         section-past-end  "truncated or damaged: section [0-9]+ lies past the end of the file"
    cut-section0        section0-past-end "truncated or damaged: the file ends before the end of section 0"
    cut-buckets         buckets-past-end  "truncated or damaged: the file ends before the end of the GNU hash buckets"
    cut-chain           chain-past-end    "truncated or damaged: the file ends before the end of the GNU hash chain")
  list(FIND cuts ${CASE} at)
  math(EXPR at "${at} + 1")
  list(GET cuts ${at} forged)
  math(EXPR at "${at} + 1")
  list(GET cuts ${at} says)
  run(perl ${here}/forge.pl ${forged} ${carrying} ${fixture})
  set(want 3 "${says}")
elseif(CASE MATCHES "^(old-note|copied-note|note-at-toolchain|unloaded-note)$")
  # This library's note where it proves nothing: as 1.3.0 wrote it, with no
  # word for where the routine lies; copied from a carrier; pointed at the
  # toolchain's routine; in a note segment the loader does not map.
  set(argument "")
  if(CASE STREQUAL "copied-note")
    set(argument ${carrying})
  elseif(CASE STREQUAL "note-at-toolchain")
    execute_process(COMMAND arm-linux-gnueabi-nm ${plain} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "([0-9a-f]+) [Tt] __aeabi_ldiv0\n" _ "${symbols}")
    set(argument ${CMAKE_MATCH_1})
  endif()
  string(REGEX REPLACE "-toolchain$" "" forged "${CASE}")
  run(perl ${here}/forge.pl ${forged} ${plain} ${fixture} ${argument})
  set(says_old-note "carries the note of aeabi_ldiv0 1.3.0, which does not say where its routine lies")
  set(says_copied-note "carries a note of aeabi_ldiv0 [^ ]+(,| whose) .*(not this routine|lies in no code)")
  set(says_note-at-toolchain "carries a note of aeabi_ldiv0 1.4.0, but what it points at is not this routine")
  set(says_unloaded-note "does not carry this routine: its 64-bit divisions reach the toolchain's")
  set(want 1 "${says_${CASE}}")
elseif(CASE STREQUAL "unallocated-note")
  # A carrier's note added as a section of its own, which nothing loads.
  run(arm-linux-gnueabi-objcopy -O binary -j .aeabi_ldiv0.note ${carrying} ${WORK}/note.bin)
  run(arm-linux-gnueabi-objcopy --add-section .note.extra=${WORK}/note.bin ${plain} ${fixture})
  set(want 1 "does not carry this routine: its 64-bit divisions reach the toolchain's")
elseif(CASE STREQUAL "decoy-dynamic")
  # A C++ program that carries the routine but does not export it (1),
  # whose dynamic segment's file offset points at an empty table: the loader
  # reads it at its address.
  run(arm-linux-gnueabi-ar rc ${WORK}/libold.a ${libdir}/aeabi_ldiv0/__aeabi_ldiv0.o)
  run(${cxx} ${program} -x none -Wl,--exclude-libs,ALL -Wl,--undefined=__aeabi_ldiv0 ${WORK}/libold.a
      -o ${WORK}/hidden)
  run(perl ${here}/forge.pl decoy-dynamic ${WORK}/hidden ${fixture})
  set(want 1 "carries this routine .* but does not export it")
elseif(CASE MATCHES "^(big-endian|other-machine)$")
  # ELF files for another byte order or machine: named as what they are,
  # and passed over by --elf-only.
  if(CASE STREQUAL "big-endian")
    run(perl ${here}/forge.pl big-endian ${plain} ${fixture})
    set(says "not a 32-bit little-endian ARM file: a 32-bit big-endian file for ARM")
  else()
    file(COPY_FILE ${CMAKE_COMMAND} ${fixture})
    set(says "not a 32-bit little-endian ARM file: a (32|64)-bit (little|big)-endian file for [A-Za-z]")
  endif()
  execute_process(COMMAND ${CHECK} --elf-only ${fixture} ${carrying} OUTPUT_VARIABLE passed RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR passed MATCHES "fixture")
    message(FATAL_ERROR "--elf-only did not pass over it (${status}): ${passed}")
  endif()
  set(want 3 "${says}")
elseif(CASE STREQUAL "note-aligned-16")
  # A carrier with a note segment aligned to 16 bytes, as real libraries
  # have: read as the ELF rules allow.
  file(WRITE ${WORK}/note.s "        .section .note.sixteen, \"a\", %note
        .p2align 4
        .long   4, 4, 1
        .asciz  \"abc\"
        .long   0
")
  run(${cc} ${program} ${WORK}/note.s ${ours} -o ${fixture})
  execute_process(COMMAND arm-linux-gnueabi-readelf -lW ${fixture} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  if(NOT headers MATCHES "NOTE [^\n]* 0x10\n")
    message(FATAL_ERROR "no note segment aligned to 16 bytes:\n${headers}")
  endif()
  set(want 0 "carries this routine .*: its 64-bit divisions reach it")
elseif(CASE STREQUAL "extended-numbering")
  # A carrier of more than 65279 sections, linked by lld: the ELF header
  # counts them in section 0.
  execute_process(COMMAND perl -e "print qq(.section s\$_,\\\"a\\\"\\n.byte 1\\n) for 1 .. 70000"
                  OUTPUT_FILE ${WORK}/sections.s COMMAND_ERROR_IS_FATAL ANY)
  find_program(lld ld.lld REQUIRED)
  file(CREATE_LINK ${lld} ${WORK}/ld.lld SYMBOLIC)
  run(${cc} -B${WORK}/ -fuse-ld=lld ${program} ${WORK}/sections.s ${ours} -o ${fixture})
  file(READ ${fixture} header LIMIT 52 HEX)
  string(SUBSTRING "${header}" 96 4 count)
  if(NOT count STREQUAL "0000")
    message(FATAL_ERROR "the header counts its sections itself (${header}): not extended numbering")
  endif()
  set(want 0 "carries this routine .*: its 64-bit divisions reach it")
elseif(CASE STREQUAL "symlink-loop")
  file(CREATE_LINK loop ${fixture} SYMBOLIC)
  file(CREATE_LINK fixture ${WORK}/loop SYMBOLIC)
  set(want 3 "a symbolic link loop")
elseif(CASE STREQUAL "options-after-files")
  # After the first file, names like options are files too.
  foreach(name --help -V -e -j -0)
    file(COPY_FILE ${plain} ${WORK}/${name})
  endforeach()
  set(arguments ${carrying} --help -V -e -j -0)
  set(lines 6)
  set(want 1 "carries this routine" "--help: does not carry" "-V: does not carry" "-0: does not carry")
elseif(CASE STREQUAL "generic-division")
  # A carrier whose own code calls __udivdi3, which calls no __aeabi_ldiv0.
  file(WRITE ${WORK}/generic.c "unsigned long long __udivdi3(unsigned long long, unsigned long long);
volatile unsigned long long n = 7, d = 0;
unsigned long long generic(void) { return __udivdi3(n, d); }
")
  run(${cc} ${program} ${WORK}/generic.c ${ours} -o ${fixture})
  set(want 1 "carries this routine .*, but it divides through __udivdi3, which calls no __aeabi_ldiv0")
elseif(CASE MATCHES "^(toolchain-routine|no-division-names)$")
  # The toolchain's __aeabi_ldiv0, and no division routine named: code the
  # symbols do not show may reach it.
  if(CASE STREQUAL "toolchain-routine")
    file(WRITE ${WORK}/tail.s "        .text
        .globl  main
        .type   main, %function
main:   mov     r0, #0
        mov     r1, #0
        b       __aeabi_ldiv0
")
    run(${cc} ${WORK}/tail.s -o ${fixture})
  else()
    run(arm-linux-gnueabi-objcopy --strip-symbol=__aeabi_ldivmod --strip-symbol=__aeabi_uldivmod
        --strip-symbol=__udivmoddi4 ${plain} ${fixture})
  endif()
  set(want 1 "does not carry this routine, and defines the toolchain's __aeabi_ldiv0")
elseif(CASE MATCHES "^wrap-(ldiv0|ldivmod)(-static|-gc-sections)?$")
  # Linked with --wrap: the division routines' calls go to the wrapper.
  set(wrapped __aeabi_${CMAKE_MATCH_1})
  set(mode "")
  if(CMAKE_MATCH_2 STREQUAL "-static")
    set(mode -static)
  elseif(CMAKE_MATCH_2 STREQUAL "-gc-sections")
    set(mode -ffunction-sections -Wl,--gc-sections)
  endif()
  file(WRITE ${WORK}/wrapper.c "long long __real_${wrapped}(long long, long long);
long long __wrap_${wrapped}(long long a, long long b) { return __real_${wrapped}(a, b); }
")
  run(${cc} ${mode} ${program} ${WORK}/wrapper.c -Wl,--wrap=${wrapped} ${ours} -o ${fixture})
  set(want 1 "carries this routine .*: its calls of ${wrapped} go to __wrap_${wrapped}")
elseif(CASE MATCHES "^(debug-build-id|debug-link|debug-elf-only|summary|summary-json)$")
  # Stripped files of a root whose separate debug files tell what the
  # stripped ones cannot: by build ID under usr/lib/debug/.build-id, or by
  # .gnu_debuglink beside the file, in .debug/ there or under
  # usr/lib/debug.  A debug file of another build, or whose CRC differs, is
  # not taken.
  set(root ${WORK}/root)
  file(MAKE_DIRECTORY ${root}/usr/bin ${root}/usr/lib/debug/usr/bin ${root}/usr/bin/.debug)
  # (With no build ID where the link is to lead to them.)
  set(id "")
  if(CASE STREQUAL "debug-link")
    set(id -Wl,--build-id=none)
  endif()
  run(${cc} ${id} ${here}/nodivision.c -o ${root}/usr/bin/nodivision)
  run(${cc} ${id} ${program} -o ${root}/usr/bin/plain)
  run(${cc} ${id} ${program} ${ours} -o ${root}/usr/bin/carrying)
  run(${cc} ${id} -Os ${program} -o ${root}/usr/bin/other)
  foreach(name nodivision plain carrying other)
    set(binary ${root}/usr/bin/${name})
    run(arm-linux-gnueabi-objcopy --only-keep-debug ${binary} ${WORK}/${name}.debug)
    run(arm-linux-gnueabi-strip -s ${binary})
    if(CASE STREQUAL "debug-link")
      set(where_nodivision ${root}/usr/bin)
      set(where_plain ${root}/usr/bin/.debug)
      set(where_carrying ${root}/usr/lib/debug/usr/bin)
      set(where_other ${root}/usr/bin)
      file(RENAME ${WORK}/${name}.debug ${where_${name}}/${name}.debug)
      run(sh -c "cd '${where_${name}}' && arm-linux-gnueabi-objcopy --add-gnu-debuglink=${name}.debug '${binary}'")
    else()
      execute_process(COMMAND arm-linux-gnueabi-readelf -n ${binary} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
      string(REGEX MATCH "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)" _ "${notes}")
      file(MAKE_DIRECTORY ${root}/usr/lib/debug/.build-id/${CMAKE_MATCH_1})
      set(debug_${name} ${root}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
      file(RENAME ${WORK}/${name}.debug ${debug_${name}})
    endif()
  endforeach()
  if(CASE STREQUAL "debug-link")
    # other's debug file, changed after its link was made: its CRC differs.
    file(APPEND ${root}/usr/bin/other.debug "changed")
  else()
    # other's debug file in place, but another build's.
    file(COPY_FILE ${debug_nodivision} ${debug_other})
  endif()
  set(told "\\(by its debug file [^)]*\\)")
  set(want 1 "/nodivision: no 64-bit division: nothing to reach ${told}"
             "/plain: does not carry this routine: its 64-bit divisions reach the toolchain's __aeabi_ldiv0 ${told}"
             "/carrying: carries this routine [^:]*: its 64-bit divisions reach it ${told}"
             "/other: does not carry this routine, and with no symbol table whether it divides 64-bit integers cannot be told")
  file(GLOB_RECURSE binaries ${root}/usr/bin/*)
  list(FILTER binaries EXCLUDE REGEX "\\.debug$")
  set(arguments --root ${root} ${binaries})
  set(lines 4)
  if(CASE STREQUAL "debug-elf-only")
    # Over the whole root: the debug files are passed over.
    set(arguments -e --root ${root})
  elseif(CASE STREQUAL "summary")
    set(arguments -e -s --root ${root})
    set(lines 3)
    set(want 1 "4 files: 2 reached \\(0\\), 2 not reached \\(1\\), 0 reached only as the dynamic linker binds it \\(2\\), 0 could not be checked \\(3\\)\n"
               "not reached: ${root}/usr/bin/other\nnot reached: ${root}/usr/bin/plain\n$")
  elseif(CASE STREQUAL "summary-json")
    execute_process(COMMAND ${CHECK} -s -j --root ${root} OUTPUT_VARIABLE said RESULT_VARIABLE status)
    string(JSON files GET "${said}" files)
    string(JSON unchecked GET "${said}" statuses 3)
    string(JSON reached GET "${said}" statuses 0)
    string(JSON first GET "${said}" not_reached 0)
    string(JSON debug LENGTH "${said}" not_checked)
    if(NOT status EQUAL 3 OR NOT files EQUAL 8 OR NOT reached EQUAL 2 OR NOT unchecked EQUAL 4 OR NOT debug EQUAL 4
       OR NOT first STREQUAL "${root}/usr/bin/other")
      message(FATAL_ERROR "--summary --json (${status}): ${said}")
    endif()
    message("summary-json: ${said}")
    return()
  endif()
elseif(CASE MATCHES "^json-names$")
  # Names in --json as the bytes they are: UTF-8 as its characters, any
  # other byte as U+DC80 + byte.
  string(ASCII 255 byte)
  set(utf8 "${WORK}/café")
  file(COPY_FILE ${carrying} ${utf8})
  execute_process(COMMAND ${CHECK} --json -- ${utf8} OUTPUT_VARIABLE said RESULT_VARIABLE status)
  string(JSON name GET "${said}" file)
  if(NOT status EQUAL 0 OR NOT name STREQUAL utf8)
    message(FATAL_ERROR "--json gave the name ${name}, not ${utf8} (${status}): ${said}")
  endif()
  execute_process(COMMAND perl -e "open(my \$o, '>', \"$ARGV[0]/x\\xffy\") or die; close(\$o); exec(\$ARGV[1], '--json', \"$ARGV[0]/x\\xffy\")"
                          ${WORK} ${CHECK} OUTPUT_VARIABLE said)
  if(NOT said MATCHES "x\\\\udcffy")
    message(FATAL_ERROR "--json gave a name that is no UTF-8 as ${said}, not with \\udcff")
  endif()
  message("json-names: UTF-8 as it is, another byte as \\udcff")
  return()
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

# At once, whatever the file, and in little memory: a time limit on the
# checker itself, and 128 MiB of address space for the whole of Perl.
execute_process(COMMAND sh -c "ulimit -v 131072 && exec \"$@\"" sh ${CHECK} ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE errors
                WORKING_DIRECTORY ${WORK} TIMEOUT 20)
message("aeabi-ldiv0-check: ${status}\n${said}${errors}")
list(POP_FRONT want want_status)
string(REGEX MATCHALL "\n" newlines "${said}")
list(LENGTH newlines printed)
if(NOT status STREQUAL want_status)
  message(FATAL_ERROR "status ${status}, not ${want_status}")
elseif(NOT printed EQUAL lines)
  message(FATAL_ERROR "${printed} lines, not ${lines}: a file is one line")
endif()
foreach(want_says IN LISTS want)
  if(NOT said MATCHES "${want_says}")
    message(FATAL_ERROR "it did not say \"${want_says}\"")
  endif()
endforeach()
foreach(code RANGE 1 127)
  if(code LESS 32 AND NOT code EQUAL 10 OR code EQUAL 127)
    string(ASCII ${code} control)
    string(FIND "${said}" "${control}" at)
    if(at GREATER_EQUAL 0)
      message(FATAL_ERROR "it printed the control character ${code}")
    endif()
  endif()
endforeach()
