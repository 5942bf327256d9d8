# SPDX-License-Identifier: 0BSD
# What the scripts that build and run programs from outside share.

# Runs a command, echoing it; stops the script if it fails.
function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ECHO STDOUT RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

# Like run(), and hands back what the command printed.
function(run_and_keep out)
  execute_process(COMMAND ${ARGN} COMMAND_ECHO STDOUT RESULT_VARIABLE status
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  message("${said}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
  set(${out} "${said}" PARENT_SCOPE)
endfunction()

# Programs are linked with the linker's trace of __aeabi_ldiv0 (TRACE in a
# link spelled here; LDFLAGS for builds that take it): what a build printed
# must say, `count` times, that the definition was taken from this library's
# object, installed (aeabi_ldiv0/__aeabi_ldiv0.o, beside the linker script)
# or in a build tree.  A program whose divisions would reach another
# definition is never run.
set(TRACE -Wl,-y,__aeabi_ldiv0)
set(ENV{LDFLAGS} "$ENV{LDFLAGS} ${TRACE}")
# How many times `output`, what links printed with TRACE, says so.
function(count_our_definitions out output)
  string(REGEX MATCHALL "/(aeabi_ldiv0/__aeabi_ldiv0\\.o|aeabi_ldiv0_object\\.dir/(\\./)?aeabi/__aeabi_ldiv0\\.cpp\\.o): definition of __aeabi_ldiv0"
         ours "${output}")
  list(LENGTH ours found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
function(require_our_definition output count)
  count_our_definitions(found "${output}")
  if(NOT found EQUAL count)
    message(FATAL_ERROR "the linker took __aeabi_ldiv0 from this library ${found} times, not ${count} "
                        "(its trace is above): nothing is run")
  endif()
endfunction()

# The link by hand that the build hands in as LINK (AEABI_LDIV0_LINK_BY_HAND),
# with TRACE, after -L and a library folder, as a list: archive_link(out libdir).
function(archive_link out libdir)
  separate_arguments(words UNIX_COMMAND "${LINK}")
  set(${out} ${TRACE} -L${libdir} ${words} PARENT_SCOPE)
endfunction()
