# SPDX-License-Identifier: 0BSD
# What the routine's object promises to whoever links it, read off it with
# the cross binutils:
#   cmake -DOBJECT=__aeabi_ldiv0.o -DREADELF=... -DNM=... -DOBJDUMP=... [-DARCH=v4] -P check_abi.cmake
# ARCH: the Tag_CPU_arch it was built for (v4, unless a builder chose a newer
# one with AEABI_LDIV0_ARCH).
# Fails listing every promise that does not hold.
cmake_minimum_required(VERSION 3.25)
foreach(variable OBJECT READELF NM OBJDUMP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

# Every broken promise is gathered, so that one run lists them all.
function(fault text)
  set_property(GLOBAL APPEND_STRING PROPERTY faults "\n  ${text}")
endfunction()

function(read_tool out)
  execute_process(COMMAND ${ARGN} ${OBJECT} OUTPUT_VARIABLE text ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${errors}")
  endif()
  # Brackets and semicolons would upset CMake's lists.
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE ";" "," text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# `text` (what a tool printed) must, or must not, match `pattern`.
function(must_match text pattern what)
  if(NOT text MATCHES "${pattern}")
    fault("${what}")
  endif()
endfunction()
function(must_not_match text pattern what)
  if(text MATCHES "${pattern}")
    fault("${what}: ${CMAKE_MATCH_0}")
  endif()
endfunction()

# Little-endian 32-bit ARM, EABI version 5, the soft-float calling convention.
read_tool(header ${READELF} -h)
must_match("${header}" "Class: +ELF32" "not ELF32")
must_match("${header}" "little endian" "not little-endian")
must_match("${header}" "Machine: +ARM" "not an ARM object")
must_match("${header}" "Flags: +0x5[0-9a-f]+, Version5 EABI" "not EABI version 5")
must_not_match("${header}" "hard-float" "built for the hard-float ABI")

# Built for ARMv4, ARM state only; any floating-point unit would show as
# Tag_FP_arch.
read_tool(attributes ${READELF} -A)
if(NOT DEFINED ARCH)
  set(ARCH v4)
endif()
# (clang records it twice, the compiler's and the code's: both must say it.)
string(REGEX MATCHALL "Tag_CPU_arch: [^\n]*" architectures "${attributes}")
if(NOT architectures)
  fault("no Tag_CPU_arch")
endif()
foreach(architecture IN LISTS architectures)
  if(NOT architecture STREQUAL "Tag_CPU_arch: ${ARCH}")
    fault("${architecture}, not ${ARCH}")
  endif()
endforeach()
must_match("${attributes}" "Tag_ARM_ISA_use: Yes" "Tag_ARM_ISA_use is not Yes")
if(ARCH STREQUAL "v4")
  must_not_match("${attributes}" "Tag_THUMB_ISA_use: (Thumb|Yes)[^\n]*" "Thumb code is allowed")
endif()
# No floating point in or out, so the object declares itself fit for either
# calling convention (Tag_ABI_VFP_args 3, "compatible"): without it a
# hard-float link refuses it, with any other value a soft-float one does.
must_match("${attributes}" "Tag_ABI_VFP_args: compatible\n"
           "Tag_ABI_VFP_args is not \"compatible\": armel or armhf programs cannot link it")
foreach(tag Tag_FP_arch Tag_Advanced_SIMD_arch)
  if(attributes MATCHES "${tag}: ([^\n]*)")
    fault("${tag}: ${CMAKE_MATCH_1}, not soft float")
  endif()
endforeach()

# No data of its own, no constructors, no unwind tables but the routine's
# own index entry.
read_tool(sections ${READELF} -S -W)
string(REGEX MATCHALL "\\) [^\n]+" section_lines "${sections}")
foreach(line IN LISTS section_lines)
  if(NOT line MATCHES "^\\) ([^ ]+) +([A-Z_]+) +[0-9a-f]+ [0-9a-f]+ ([0-9a-f]+)")
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  math(EXPR size "0x${CMAKE_MATCH_3}")
  if(name MATCHES "^\\.(data|bss|rodata|tdata|tbss)" AND size GREATER 0)
    fault("section ${name} holds ${size} bytes: the library has no data of its own")
  elseif(name MATCHES "^\\.(init_array|fini_array|ctors|dtors|ARM\\.extab|eh_frame)")
    fault("section ${name}: no constructors and no unwind tables")
  endif()
endforeach()
# Unwinders follow the routine's frame, where the signal is delivered, by one
# index entry in the compact form, which names no personality routine (the
# undefined symbols below show that none is asked for): it has to undo
# exactly what the entry's prologue did.  clang gives every other function
# an entry that says "cannot unwind"; any other entry would pull in an
# unwinder.
read_tool(unwind ${READELF} -u)
string(REGEX MATCHALL "Unwind section '[^']*'[^\n]*\n\n0x[0-9a-f]+[^\n]*: 0x[^\n]*(\n  [^\n]*)*" entries
       "${unwind}")
set(routine_entries 0)
foreach(entry IN LISTS entries)
  string(STRIP "${entry}" entry)
  if(entry MATCHES "\\(cantunwind\\)$")
    continue()
  elseif(NOT entry MATCHES "^Unwind section '\\.ARM\\.exidx\\.text\\.__aeabi_ldiv0' [^\n]* 1 entry:\n\n0x0[^\n]*: 0x8[0-9a-f]+\n  Compact model index: 0\n")
    fault("unwind index entry other than the routine's compact one: ${entry}")
    continue()
  endif()
  math(EXPR routine_entries "${routine_entries} + 1")
  # What the prologue pushed and set aside, as the disassembly has it.
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${OBJECT} OUTPUT_VARIABLE code)
  if(NOT code MATCHES "<__aeabi_ldiv0>:\n[^\n]*\tpush\t\\{([^}]*)\\}\n[^\n]*\tsub\tsp, sp, #([0-9]+)")
    fault("the routine does not begin with a push and a sub from sp")
    continue()
  endif()
  string(REPLACE ", " ";" pushed "${CMAKE_MATCH_1}")
  set(below ${CMAKE_MATCH_2})
  set(kept "")
  foreach(register IN LISTS pushed)
    if(register MATCHES "^r[0-3]$")
      math(EXPR below "${below} + 4")
    else()
      string(REPLACE "lr" "r14" register "${register}")
      list(APPEND kept ${register})
    endif()
  endforeach()
  list(JOIN kept ", " kept)
  if(NOT entry MATCHES "vsp = vsp \\+ ${below}\n[^\n]*pop \\{${kept}\\}$")
    fault("the routine's unwind entry does not undo its prologue (vsp + ${below}, pop {${kept}}): ${entry}")
  endif()
endforeach()
if(NOT routine_entries EQUAL 1)
  fault("${routine_entries} unwind entries for __aeabi_ldiv0, not one: a backtrace from its SIGFPE would stop there")
endif()

# The mark that aeabi-ldiv0-check reads in a finished program: a note of
# owner aeabi_ldiv0 holding the release, tied to the routine's section
# (SHF_LINK_ORDER) and referred to from it (R_ARM_NONE), so that every
# linker keeps or drops it with the routine.
read_tool(notes ${READELF} -n)
must_match("${notes}" "\n +aeabi_ldiv0 +0x[0-9a-f]+\t[^\n]*\n +description data: 3[0-9] 2e "
           "no aeabi_ldiv0 note holding the release")
if(sections MATCHES "\\( *([0-9]+)\\) \\.text\\.__aeabi_ldiv0 ")
  set(routine_index ${CMAKE_MATCH_1})
  must_match("${sections}" "\\) \\.aeabi_ldiv0\\.note +NOTE +[0-9a-f]+ [0-9a-f]+ [0-9a-f]+ 00 +ALG +${routine_index} "
             "the note is not an allocated note tied to the routine's section (SHF_LINK_ORDER)")
else()
  fault("no section .text.__aeabi_ldiv0")
endif()
# The routine, its index entry, its call-frame information and the note are
# one COMDAT group named after it, so that a link handed the object twice
# keeps one copy, and one description of its frame, and links.
read_tool(groups ${READELF} -g -W)
if(NOT groups MATCHES "COMDAT group section [^\n]*\\(__aeabi_ldiv0\\) contains")
  fault("no COMDAT group __aeabi_ldiv0")
endif()
foreach(member .text.__aeabi_ldiv0 .ARM.exidx.text.__aeabi_ldiv0 .debug_frame .aeabi_ldiv0.note)
  string(REPLACE "." "\\." pattern "${member}")
  must_match("${groups}" "\\(__aeabi_ldiv0\\) contains [^\n]*\n[^\n]*\n([^\n]+\n)*   \\( *[0-9]+\\)   ${pattern}\n"
             "${member} is not in the routine's COMDAT group")
endforeach()
# Call-frame information for debuggers, which nothing loads: in .debug_frame,
# none in .eh_frame.
if(sections MATCHES "\\.eh_frame")
  fault("has an .eh_frame: call-frame information that the program would load")
endif()
read_tool(frames ${READELF} --debug-dump=frames)
must_match("${frames}" "FDE cie=[0-9a-f]+ pc=0+\\.\\.0+c8\n"
           "no call-frame information for the routine in .debug_frame")
read_tool(relocations ${READELF} -r -W)
must_match("${relocations}" "'\\.rel\\.text\\.__aeabi_ldiv0'[^\n]*\n[^\n]*\n[^']*R_ARM_NONE +0+ +[^\n]*note"
           "the routine does not refer to its note (R_ARM_NONE), so gold could drop the note")

# __aeabi_ldiv0 is the one symbol it exports: a defined, strong, global
# function of default visibility.
read_tool(symbols ${READELF} -s -W)
string(REGEX MATCHALL "[^\n]+" symbol_lines "${symbols}")
set(exported "")
set(found_routine FALSE)
set(thumb FALSE)
foreach(line IN LISTS symbol_lines)
  if(NOT line MATCHES "^ *[0-9]+: [0-9a-f]+ +[0-9]+ ([A-Z_]+) +([A-Z_]+) +([A-Z_]+) +([A-Z0-9]+) +([^ ]+)$")
    continue()
  endif()
  set(type ${CMAKE_MATCH_1})
  set(bind ${CMAKE_MATCH_2})
  set(visibility ${CMAKE_MATCH_3})
  set(index ${CMAKE_MATCH_4})
  set(name ${CMAKE_MATCH_5})
  if(name MATCHES "^\\$t")
    set(thumb TRUE)
  endif()
  if(name STREQUAL "__aeabi_ldiv0")
    set(found_routine TRUE)
    if(NOT "${type} ${bind} ${visibility}" STREQUAL "FUNC GLOBAL DEFAULT" OR index STREQUAL "UND")
      fault("__aeabi_ldiv0 is ${type} ${bind} ${visibility} in section ${index}, not a defined FUNC GLOBAL DEFAULT")
    endif()
  elseif(NOT bind STREQUAL "LOCAL" AND NOT index STREQUAL "UND")
    list(APPEND exported ${name})
  endif()
endforeach()
if(NOT found_routine)
  fault("no symbol __aeabi_ldiv0")
endif()
if(exported)
  fault("exports more than __aeabi_ldiv0: ${exported}")
endif()
if(thumb)
  fault("holds Thumb code (\$t mapping symbols)")
endif()

# Undefined: the platform's calls and nothing else.  A C++ run-time or
# unwinder reference (__cxa_*, __gxx_personality_v0, _Unwind_*,
# __aeabi_unwind_cpp_pr*, operator new) would show here.
read_tool(undefined ${NM} -u)
string(REGEX MATCHALL "U [^\n]+" undefined "${undefined}")
string(REPLACE "U " "" undefined "${undefined}")
# The system calls are the routine's own, so it asks the C library for
# memset and errno's location, and for nothing else.
set(platform memset __errno_location)
foreach(name IN LISTS undefined)
  if(NOT name IN_LIST platform)
    fault("refers to ${name}, which is not one of the C library's calls it may make (${platform})")
  endif()
endforeach()
foreach(name IN LISTS platform)
  if(NOT name IN_LIST undefined)
    fault("does not call ${name}")
  endif()
endforeach()

# ARMv4 has no bx and no blx.  The one BX allowed is the routine's return to
# a Thumb caller, behind the test that sends every ARM caller (the only kind
# an ARMv4 core has) to `mov pc, lr` instead: so no ARMv4 core executes it.
read_tool(code ${OBJDUMP} -d --no-show-raw-insn)
string(REGEX MATCHALL "[^\n]*\t(bx|blx)[a-z]*[ \t][^\n]*" branches "${code}")
string(REGEX MATCHALL "\ttst\tlr, #1\n[^\n]*\tmoveq\tpc, lr\n[^\n]*\tbx\tlr\n" guarded "${code}")
list(LENGTH branches branch_count)
list(LENGTH guarded guarded_count)
if(NOT branch_count EQUAL guarded_count)
  string(STRIP "${branches}" branches)
  fault("uses bx or blx, which ARMv4 does not have, other than behind `tst lr, #1; moveq pc, lr`: ${branches}")
endif()
if(NOT guarded_count EQUAL 1)
  fault("has ${guarded_count} returns that interwork (`tst lr, #1; moveq pc, lr; bx lr`), not one: "
        "a Thumb caller would not get back in its own state")
endif()
# gcc has the linker turn every BX the assembler marked (R_ARM_V4BX) into
# `mov pc, lr` when it links for ARMv4, which would send a Thumb caller back
# in ARM state on the cores that have Thumb.
if(relocations MATCHES "R_ARM_V4BX")
  fault("marks a BX for the linker to rewrite (R_ARM_V4BX)")
endif()
# Machine code, not compiler IR: IR would be compiled again by each program's
# link, with that program's compiler and flags.
if(sections MATCHES "\\.gnu\\.lto_|\\.llvmbc")
  fault("holds compiler IR for link-time optimisation")
endif()

get_property(faults GLOBAL PROPERTY faults)
if(faults)
  message(FATAL_ERROR "${OBJECT} breaks the ABI it promises:${faults}")
endif()
message("figure: ABI: EABI5, soft float, VFP arguments compatible, ARMv4, ARM state only; "
        "the one BX behind the test for a Thumb caller; __aeabi_ldiv0 FUNC GLOBAL DEFAULT; "
        "no data; undefined: ${undefined}")
