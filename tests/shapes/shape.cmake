# SPDX-License-Identifier: 0BSD
# Builds a program of one shape, against the installed archive or (the
# "unlinked" shapes) not, and works out from the link alone which
# __aeabi_ldiv0 its division by zero would reach: as linked, and with the
# shared object SHARED preloaded, which the dynamic linker looks in right
# after the program.  A run is started only where that is this library's,
# and a preloaded one divides only after a run that divides nothing has
# shown, from the dynamic linker's own account (LD_DEBUG=bindings), that
# every __aeabi_ldiv0 is bound to ours: a program whose division would land
# in the toolchain's own copy never divides.  Fails when an outcome is not
# EXPECT or EXPECT_PRELOADED ("reached", or where the division goes
# instead), so that a toolchain that changes it shows.
#   cmake -DSHAPE=<name> -DCC=<gcc> -DCXX=<g++> -DROOT=<the userland's root> -DREADELF=<readelf>
#         -DPREFIX=<install tree> -DLINK=<the link by hand> -DSHARED=<libaeabi_ldiv0.so.1> -DWORK=<dir> -DEMULATOR=<qemu-arm ...>
#         -DEXPECT=<outcome> -DEXPECT_PRELOADED=<outcome> -P shape.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/reach.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

archive_link(archive ${PREFIX}/lib)
set(program ${WORK}/program)
set(plugin "")
# The program as C, and as C++; either includes the tests' record.h.
set(as_c -I${here}/../support ${here}/program.c)
set(as_cxx -I${here}/../support -x c++ ${here}/program.c -x none)
if(SHAPE STREQUAL "static")
  set(link ${CC} -O2 -static ${as_c} ${archive})
elseif(SHAPE STREQUAL "dynamic-c")
  set(link ${CC} -O2 ${as_c} ${archive})
elseif(SHAPE STREQUAL "dynamic-c++")
  set(link ${CXX} -O2 ${as_cxx} ${archive})
elseif(SHAPE STREQUAL "pie")
  set(link ${CC} -O2 -fPIE -pie ${as_c} ${archive})
elseif(SHAPE STREQUAL "lto")
  set(link ${CC} -O2 -flto ${as_c} ${archive})
elseif(SHAPE STREQUAL "gc-sections")
  set(link ${CC} -O2 -ffunction-sections -fdata-sections -Wl,--gc-sections ${as_c} ${archive})
elseif(SHAPE STREQUAL "exclude-libs-c")
  set(link ${CC} -O2 ${as_c} -Wl,--exclude-libs,ALL ${archive})
elseif(SHAPE STREQUAL "exclude-libs-c++")
  set(link ${CXX} -O2 ${as_cxx} -Wl,--exclude-libs,ALL ${archive})
elseif(SHAPE STREQUAL "unlinked-c")
  set(link ${CC} -O2 ${as_c} ${TRACE})  # the log still shows what the linker took
elseif(SHAPE STREQUAL "unlinked-c++")
  set(link ${CXX} -O2 ${as_cxx} ${TRACE})
elseif(SHAPE STREQUAL "unlinked-plugin-c++")
  # A C++ program and a C++ plugin, neither linked with the library.
  set(plugin ${WORK}/plugin.so)
  run_and_keep(plugin_trace ${CXX} -O2 -fPIC -shared -o ${plugin} -x c++ ${here}/plugin.c -x none ${TRACE})
  set(link ${CXX} -O2 ${as_cxx} -ldl ${TRACE})
elseif(SHAPE MATCHES "^plugin-(with|without)-archive$")
  # The program links the archive as any program here does; the plugin,
  # a C shared library loaded with dlopen, links it or not.
  set(plugin ${WORK}/plugin.so)
  set(plugin_link ${CC} -O2 -fPIC -shared -o ${plugin} ${here}/plugin.c)
  if(CMAKE_MATCH_1 STREQUAL "with")
    list(APPEND plugin_link ${archive})
  endif()
  run_and_keep(plugin_trace ${plugin_link})
  set(link ${CXX} -O2 ${as_cxx} ${archive} -ldl)
else()
  message(FATAL_ERROR "unknown SHAPE '${SHAPE}'")
endif()
run_and_keep(program_trace ${link} -o ${program})

if(plugin)
  set(module ${plugin})
else()
  set(module ${program})
endif()
destination(outcome ${module} FALSE)
destination(preloaded_outcome ${module} TRUE)
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")

# Runs the program, which divides: divide_run([qemu-arm options...]).
function(divide_run)
  execute_process(COMMAND ${emulator} ${ARGN} ${program} divide ${plugin} OUTPUT_VARIABLE said
                  ERROR_VARIABLE said RESULT_VARIABLE status)
  message("${said}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the link says the division reaches this library, but the run says not (${status})")
  endif()
endfunction()

if(outcome STREQUAL "reached")
  divide_run()
  set(shown "reached (run: the handler saw the record)")
else()
  set(shown "not reached: the division goes to ${outcome} (from the link; not run)")
endif()

# Preloaded.  Only a program whose own link took this routine is run at
# all, even to divide nothing: for one whose link took the toolchain's, the
# outcome is the link's and readelf's alone.  A run that loads all it would
# use and divides nothing shows where the dynamic linker bound each
# __aeabi_ldiv0; only if every binding is the one the link promised does a
# run divide.
set(preload -E LD_PRELOAD=${SHARED})
if(preloaded_outcome MATCHES "^reached" AND NOT outcome STREQUAL "reached")
  set(shown_preloaded "${preloaded_outcome} (from the link and readelf; not run: its own link took ${outcome})")
elseif(preloaded_outcome MATCHES "^reached")
  execute_process(COMMAND ${emulator} ${preload} -E LD_BIND_NOW=1 -E LD_DEBUG=bindings
                          ${program} load ${plugin}
                  OUTPUT_VARIABLE bound ERROR_VARIABLE bound RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the run that divides nothing failed (${status}):\n${bound}")
  endif()
  string(REGEX MATCHALL "binding file [^\n]* to [^ ]+ \\[[0-9]+\\]: normal symbol `__aeabi_ldiv0'"
         bindings "${bound}")
  if(preloaded_outcome STREQUAL "reached")
    set(want ${program})  # the program's own, from our archive, or none at all
  else()
    set(want ${SHARED})
  endif()
  get_filename_component(want_name ${want} NAME)
  set(count 0)
  foreach(binding IN LISTS bindings)
    message("${binding}")
    string(REGEX REPLACE ".* to ([^ ]+) \\[.*" "\\1" target "${binding}")
    get_filename_component(target_name ${target} NAME)
    if(NOT target_name STREQUAL want_name)
      message(FATAL_ERROR "the dynamic linker bound __aeabi_ldiv0 to ${target}, not to ${want}: "
                          "nothing divides")
    endif()
    math(EXPR count "${count} + 1")
  endforeach()
  if(preloaded_outcome STREQUAL "reached (preloaded)" AND count EQUAL 0)
    message(FATAL_ERROR "the dynamic linker bound no __aeabi_ldiv0 to ${SHARED}: nothing divides\n${bound}")
  endif()
  divide_run(${preload})
  set(shown_preloaded "${preloaded_outcome} (${count} bindings to ${want_name}; run: the handler saw the record)")
else()
  set(shown_preloaded "not reached: the division goes to ${preloaded_outcome} (from the link; not run)")
endif()

message("figure: shape ${USERLAND} ${SHAPE}: ${shown}; preloaded: ${shown_preloaded}")
if(NOT outcome STREQUAL EXPECT)
  message(FATAL_ERROR "expected ${EXPECT}, but ${shown}")
endif()
if(NOT preloaded_outcome STREQUAL EXPECT_PRELOADED)
  message(FATAL_ERROR "preloaded, expected ${EXPECT_PRELOADED}, but ${shown_preloaded}")
endif()
