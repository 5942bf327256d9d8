# SPDX-License-Identifier: 0BSD
# Boots a kernel under qemu-system with an initramfs whose /init is INIT,
# with the static test program PROGRAM and the static programs EXTRA, and
# reads the console.  Each of them is first shown to carry this library's
# routine (linked-run.sh, LINKED_RUN).  /init reports
# each run by its exit status ("init: STATUS WHAT", then "init: end"): every
# one has to be 0 there (none may be skipped), and the machine has to power
# itself off.  The "figure: " lines the programs print are passed on, with
# the kernel's name.
#
#   cmake -DQEMU=qemu-system-arm "-DMACHINE=-M virt -cpu cortex-a15 -m 256" -DARCHITECTURE=v7
#         -DKERNEL=vmlinuz -DREADELF=<readelf> -DINIT=init -DPROGRAM=aeabi_ldiv0_tests
#         -DLINKED_RUN=<linked-run.sh ...>
#         -DWORK=dir [-DKERNEL_ARGUMENTS=...] [-DEXTRA=<static programs>] -P boot.cmake
# (The console verdict is console.cmake's, which harness/ holds to its rule.)
cmake_minimum_required(VERSION 3.16)
foreach(variable QEMU MACHINE KERNEL ARCHITECTURE READELF INIT PROGRAM LINKED_RUN WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/console.cmake)

# AEABI_LDIV0_KERNEL_FILTER in the environment (a GoogleTest filter, such as
# Record.*): the suite's cases it names alone, and none of the other
# programs, for one case booted on its own.  It reaches the suite on the
# kernel's command line, with what this kernel leaves out kept out.
if(DEFINED ENV{AEABI_LDIV0_KERNEL_FILTER})
  set(filter "$ENV{AEABI_LDIV0_KERNEL_FILTER}")
  if(filter MATCHES "[ \t\n]" OR filter STREQUAL "")
    message(FATAL_ERROR "AEABI_LDIV0_KERNEL_FILTER='${filter}': a GoogleTest filter, with no spaces")
  endif()
  set(left_out "")
  if(KERNEL_ARGUMENTS MATCHES "(^| )GTEST_FILTER=-([^ ]*)")
    set(left_out "-${CMAKE_MATCH_2}")
    string(REGEX REPLACE "(^| )GTEST_FILTER=[^ ]*" "" KERNEL_ARGUMENTS "${KERNEL_ARGUMENTS}")
  endif()
  string(APPEND KERNEL_ARGUMENTS " GTEST_FILTER=${filter}${left_out}")
  set(EXTRA "")
  message("figure: booted for ${filter} alone: the suite's cases it names, no other program")
endif()

# Only programs that carry this library's routine run there, and of the
# extra ones those the machine's core can run (by their own attributes).
include(${CMAKE_CURRENT_LIST_DIR}/../support/cores.cmake)
set(CMAKE_READELF ${READELF})
list(FIND AEABI_LDIV0_ARCHITECTURES ${ARCHITECTURE} machine_at)
separate_arguments(linked_run UNIX_COMMAND "${LINKED_RUN}")
separate_arguments(extra UNIX_COMMAND "${EXTRA}")
set(built "")
foreach(program IN LISTS extra)
  if(NOT EXISTS "${program}")
    message("figure: ${program} was not built, so it does not boot here")
    continue()
  endif()
  aeabi_ldiv0_architecture_of(needs ${program})
  list(FIND AEABI_LDIV0_ARCHITECTURES ${needs} needs_at)
  if(needs_at GREATER machine_at)
    message("figure: ${program} is for ${needs}, newer than this machine's ${ARCHITECTURE}: it does not boot here")
  else()
    list(APPEND built ${program})
  endif()
endforeach()
execute_process(COMMAND ${linked_run} --check ${INIT} ${PROGRAM} ${built} RESULT_VARIABLE linked)
if(NOT linked EQUAL 0)
  message(FATAL_ERROR "a program to boot does not carry this library's routine: nothing boots")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/root")
file(COPY_FILE "${INIT}" "${WORK}/root/init")
file(COPY_FILE "${PROGRAM}" "${WORK}/root/aeabi_ldiv0_tests")
set(files "init\naeabi_ldiv0_tests\n")
# Further static programs /init runs from /extra.
set(extra_names "")
foreach(program IN LISTS built)
  get_filename_component(extra_name "${program}" NAME)
  file(MAKE_DIRECTORY "${WORK}/root/extra")
  file(COPY_FILE "${program}" "${WORK}/root/extra/${extra_name}")
  string(APPEND files "extra\nextra/${extra_name}\n")
  list(APPEND extra_names ${extra_name})
endforeach()
file(WRITE "${WORK}/files" "${files}")
execute_process(COMMAND cpio -o -H newc --quiet
  WORKING_DIRECTORY "${WORK}/root"
  INPUT_FILE "${WORK}/files" OUTPUT_FILE "${WORK}/initrd.cpio"
  RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cpio failed: ${packed}")
endif()

separate_arguments(machine UNIX_COMMAND "${MACHINE}")
execute_process(
  COMMAND ${QEMU} ${machine} -nographic -no-reboot -nic none
          -kernel "${KERNEL}" -initrd "${WORK}/initrd.cpio"
          -append "console=ttyAMA0 panic=-1 quiet ${KERNEL_ARGUMENTS}"
  OUTPUT_FILE "${WORK}/console.log" ERROR_FILE "${WORK}/qemu.log"
  RESULT_VARIABLE finished
  TIMEOUT 600)
file(READ "${WORK}/console.log" console)
string(REPLACE "\r" "" console "${console}")

console_verdict(failures ran "${console}")
string(REGEX MATCH "figure: kernel ([^\n]*)" kernel_line "${console}")
set(kernel_name "${CMAKE_MATCH_1}")
# What the programs measured there.
string(REPLACE ";" "," listed "${console}")
string(REGEX MATCHALL "\nfigure: [^\n]*" measured "${listed}")
foreach(line IN LISTS measured)
  if(NOT line MATCHES "^\nfigure: kernel ")
    string(REGEX REPLACE "^\nfigure: " "figure: ${kernel_name}: " line "${line}")
    message("${line}")
  endif()
endforeach()
# Every program given ran there: the suite's tests and each extra one.
foreach(name IN LISTS extra_names)
  list(APPEND wanted "extra /extra/${name}")
endforeach()
list(APPEND wanted "as PID 1")
foreach(what IN LISTS wanted)
  if(NOT what IN_LIST ran)
    list(APPEND failures "${what}: did not run")
  endif()
endforeach()
list(FILTER ran INCLUDE REGEX "^suite ")
list(LENGTH ran suite_tests)
if(suite_tests EQUAL 0)
  list(APPEND failures "the suite: no test ran")
endif()
if(failures)
  file(READ "${WORK}/qemu.log" qemu_errors)
  list(JOIN failures "\n  " failures)
  message(FATAL_ERROR "on this kernel (qemu: ${finished} ${qemu_errors}):\n  ${failures}\n"
                      "console, in ${WORK}/console.log:\n${console}")
endif()
list(JOIN extra_names ", " extra_names)
set(arguments "")
if(KERNEL_ARGUMENTS)
  set(arguments " (booted with ${KERNEL_ARGUMENTS})")
endif()
message("figure: ${kernel_name}${arguments}: ${suite_tests} tests of the suite passed, as PID 1 too; "
        "extra programs passed: ${extra_names}")
