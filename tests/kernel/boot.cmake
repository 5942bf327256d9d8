# SPDX-License-Identifier: 0BSD
# Boots a kernel under qemu-system with an initramfs that holds only INIT (as
# /init) and the static test program PROGRAM, and reads the console: INIT's
# own checks as PID 1 have to hold, every test of the suite has to pass
# there, none may be skipped, and the machine has to power itself off.
#
#   cmake -DQEMU=qemu-system-arm "-DMACHINE=-M virt -cpu cortex-a15 -m 256"
#         -DKERNEL=vmlinuz -DINIT=init -DPROGRAM=aeabi_ldiv0_tests
#         -DWORK=dir [-DKERNEL_ARGUMENTS=...] [-DEXTRA=<static programs>]
#         [-DPRELOAD="<shapes folders, up to the shape> <userland's lib folder> <shared object>"] -P boot.cmake
# PRELOAD: the dynamic programs that the shapes found reached by the
# preloaded shared object (each shape's folder with a `preloaded` mark), with
# the userland's dynamic linker and libraries and the shared object in /lib;
# /init runs each preloaded.
foreach(variable QEMU MACHINE KERNEL INIT PROGRAM WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

# CTest takes this line for a skip; the reason follows it.
if(NOT EXISTS "${KERNEL}")
  message("SKIPPED: no kernel at ${KERNEL} (the build's target `kernels` fetches Debian's)")
  return()
endif()
find_program(qemu_program ${QEMU})
find_program(cpio_program cpio)
if(NOT qemu_program OR NOT cpio_program)
  message("SKIPPED: ${QEMU} or cpio is not installed (Debian: qemu-system-arm, cpio)")
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/root")
file(COPY_FILE "${INIT}" "${WORK}/root/init")
file(COPY_FILE "${PROGRAM}" "${WORK}/root/aeabi_ldiv0_tests")
set(files "init\naeabi_ldiv0_tests\n")
# Further static programs /init runs from /extra (the musl ones).
separate_arguments(extra UNIX_COMMAND "${EXTRA}")
set(extra_names "")
foreach(program IN LISTS extra)
  if(EXISTS "${program}")
    get_filename_component(extra_name "${program}" NAME)
    file(MAKE_DIRECTORY "${WORK}/root/extra")
    file(COPY_FILE "${program}" "${WORK}/root/extra/${extra_name}")
    string(APPEND files "extra\nextra/${extra_name}\n")
    list(APPEND extra_names ${extra_name})
  else()
    message("figure: ${program} was not built, so it does not boot here")
  endif()
endforeach()
# Dynamic programs to run with the shared object preloaded, from /preload.
set(preload_names "")
if(PRELOAD)
  separate_arguments(preload UNIX_COMMAND "${PRELOAD}")
  list(GET preload 0 shapes)
  list(GET preload 1 userland_lib)
  list(GET preload 2 shared)
  file(GLOB marks "${shapes}*/preloaded")
  file(MAKE_DIRECTORY "${WORK}/root/lib" "${WORK}/root/preload")
  string(APPEND files "lib\npreload\n")
  foreach(library ld-linux.so.3 libc.so.6 libm.so.6 libdl.so.2 libgcc_s.so.1 libstdc++.so.6)
    if(NOT EXISTS "${userland_lib}/${library}")
      continue()
    endif()
    file(REAL_PATH "${userland_lib}/${library}" real)
    file(COPY_FILE "${real}" "${WORK}/root/lib/${library}")
    string(APPEND files "lib/${library}\n")
  endforeach()
  file(COPY_FILE "${shared}" "${WORK}/root/lib/libaeabi_ldiv0.so.1")
  string(APPEND files "lib/libaeabi_ldiv0.so.1\n")
  foreach(mark IN LISTS marks)
    get_filename_component(folder "${mark}" DIRECTORY)
    get_filename_component(name "${folder}" NAME)
    file(MAKE_DIRECTORY "${WORK}/root/preload/${name}")
    string(APPEND files "preload/${name}\n")
    foreach(file program plugin.so)
      if(EXISTS "${folder}/${file}")
        file(COPY_FILE "${folder}/${file}" "${WORK}/root/preload/${name}/${file}")
        file(CHMOD "${WORK}/root/preload/${name}/${file}" PERMISSIONS OWNER_READ OWNER_EXECUTE OWNER_WRITE)
        string(APPEND files "preload/${name}/${file}\n")
      endif()
    endforeach()
    list(APPEND preload_names ${name})
  endforeach()
  if(NOT preload_names)
    message(FATAL_ERROR "no shape in ${shapes} is marked as reached when preloaded")
  endif()
endif()
file(WRITE "${WORK}/files" "${files}")
execute_process(COMMAND ${cpio_program} -o -H newc --quiet
  WORKING_DIRECTORY "${WORK}/root"
  INPUT_FILE "${WORK}/files" OUTPUT_FILE "${WORK}/initrd.cpio"
  RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cpio failed: ${packed}")
endif()

separate_arguments(machine UNIX_COMMAND "${MACHINE}")
execute_process(
  COMMAND ${qemu_program} ${machine} -nographic -no-reboot -nic none
          -kernel "${KERNEL}" -initrd "${WORK}/initrd.cpio"
          -append "console=ttyAMA0 panic=-1 quiet ${KERNEL_ARGUMENTS}"
  OUTPUT_FILE "${WORK}/console.log" ERROR_FILE "${WORK}/qemu.log"
  RESULT_VARIABLE finished
  TIMEOUT 600)
file(READ "${WORK}/console.log" console)
string(REPLACE "\r" "" console "${console}")

string(REGEX MATCH "init: kernel [^\n]*" kernel_line "${console}")
string(REGEX MATCH "init: ran ([0-9]+) tests, ([0-9]+) failed" result_line "${console}")
set(ran "${CMAKE_MATCH_1}")
set(failed "${CMAKE_MATCH_2}")
string(REGEX MATCHALL "\n\\[  PASSED  \\] 1 test\\." passes "${console}")
list(LENGTH passes passed)
string(REGEX MATCHALL "\n\\[  SKIPPED \\] [^\n]*" skips "${console}")
list(LENGTH skips skipped)
string(REGEX MATCHALL "init: FAILED [^\n]*" failures "${console}")
string(REGEX MATCH "init: ran ([0-9]+) extra programs, ([0-9]+) failed" extra_line "${console}")
set(extra_ran "${CMAKE_MATCH_1}")
set(extra_failed "${CMAKE_MATCH_2}")
list(LENGTH extra_names extra_count)
string(REGEX MATCH "init: as PID 1, ([0-9]+) failed" pid1_line "${console}")
set(pid1_failed "${CMAKE_MATCH_1}")

if(NOT result_line)
  file(READ "${WORK}/qemu.log" qemu_errors)
  message(FATAL_ERROR "the machine did not finish (qemu: ${finished}) ${qemu_errors}\n"
                      "console, in ${WORK}/console.log:\n${console}")
endif()
message("figure: ${kernel_line}: ${result_line}; ${passed} passed, ${skipped} skipped")
# What the programs measured there.
string(REPLACE ";" "," listed "${console}")
string(REGEX MATCHALL "\nfigure: [^\n]*" measured "${listed}")
string(REGEX REPLACE "^init: kernel " "" kernel_name "${kernel_line}")
foreach(line IN LISTS measured)
  string(REGEX REPLACE "^\nfigure: " "figure: ${kernel_name}: " line "${line}")
  message("${line}")
endforeach()
if(NOT extra_line OR NOT extra_ran EQUAL extra_count OR NOT extra_failed EQUAL 0)
  message(FATAL_ERROR "the extra programs (${extra_names}) did not all run and pass: ${extra_line}\n"
                      "console, in ${WORK}/console.log:\n${console}")
endif()
if(extra_names)
  message("figure: ${kernel_line}: ${extra_line} (${extra_names})")
endif()
string(REGEX MATCH "init: ran ([0-9]+) preloaded programs, ([0-9]+) failed" preload_line "${console}")
set(preload_ran "${CMAKE_MATCH_1}")
set(preload_failed "${CMAKE_MATCH_2}")
list(LENGTH preload_names preload_count)
if(NOT preload_line OR NOT preload_ran EQUAL preload_count OR NOT preload_failed EQUAL 0)
  string(REGEX MATCHALL "init: FAILED preloaded [^\n]*" preload_failures "${console}")
  message(FATAL_ERROR "the preloaded programs (${preload_names}) did not all run and pass: "
                      "${preload_line}\n${preload_failures}\nconsole, in ${WORK}/console.log:\n${console}")
endif()
if(preload_names)
  string(REGEX MATCHALL "init: preloaded [^\n]*" preload_passes "${console}")
  list(JOIN preload_passes "; " preload_passes)
  message("figure: ${kernel_line}: ${preload_line}: ${preload_passes}")
endif()
if(NOT pid1_line OR NOT pid1_failed EQUAL 0)
  string(REGEX MATCHALL "FAILED as PID 1: [^\n]*" pid1_failures "${console}")
  list(JOIN pid1_failures "\n" pid1_failures)
  message(FATAL_ERROR "PID 1 of this kernel did not behave as it should:\n${pid1_failures}\n"
                      "console, in ${WORK}/console.log:\n${console}")
endif()
if(NOT failed EQUAL 0 OR ran EQUAL 0 OR NOT passed EQUAL ran OR NOT skipped EQUAL 0)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "not every test passed on this kernel:\n${failures}\n"
                      "console, in ${WORK}/console.log:\n${console}")
endif()
