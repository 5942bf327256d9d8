# Installs the library and proves the install tree, as a user gets it, from
# outside.  Run by CTest:
#   cmake -DSTEP=install      -DBUILD=<library build> -DPREFIX=<dir> -P run.cmake
#   cmake -DSTEP=find_package -DPREFIX=<dir> -DWORK=<dir> -DTOOLCHAIN=<file> -DEMULATOR=<cmd> -P run.cmake
#   cmake -DSTEP=pkg-config   -DPREFIX=<dir> -DWORK=<dir> -DCXX=<compiler> -DCXXFLAGS=<flags> -DEMULATOR=<cmd> -P run.cmake

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ECHO STDOUT RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

set(here ${CMAKE_CURRENT_LIST_DIR})

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${PREFIX})
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX})
  foreach(name lib/libaeabi_ldiv0.a
               include/aeabi_ldiv0.h
               lib/cmake/aeabi_ldiv0/aeabi_ldiv0Config.cmake
               lib/cmake/aeabi_ldiv0/aeabi_ldiv0ConfigVersion.cmake
               lib/cmake/aeabi_ldiv0/aeabi_ldiv0Targets.cmake
               lib/pkgconfig/aeabi_ldiv0.pc)
    if(NOT EXISTS ${PREFIX}/${name})
      message(FATAL_ERROR "the install tree has no ${name}")
    endif()
  endforeach()
  file(READ ${PREFIX}/lib/cmake/aeabi_ldiv0/aeabi_ldiv0Targets.cmake targets)
  if(NOT targets MATCHES "add_library\\(aeabi::ldiv0 STATIC IMPORTED\\)")
    message(FATAL_ERROR "the package does not define the imported target aeabi::ldiv0")
  endif()
  return()
endif()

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

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The linker says where it took __aeabi_ldiv0 from: a program whose
# divisions would reach another definition than ours is never run.
set(ENV{LDFLAGS} "-Wl,-y,__aeabi_ldiv0")
if(STEP STREQUAL "find_package")
  # The prefix joins the toolchain's search roots, as for any cross-built package.
  run(${CMAKE_COMMAND} -S ${here}/find_package -B ${WORK}
      -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_FIND_ROOT_PATH=${PREFIX}
      -DCMAKE_BUILD_TYPE=Release)
  run_and_keep(built ${CMAKE_COMMAND} --build ${WORK} --verbose)
elseif(STEP STREQUAL "pkg-config")
  set(ENV{PKG_CONFIG_LIBDIR} ${PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  run_and_keep(built make -C ${WORK} -f ${here}/pkg-config/Makefile CXX=${CXX}
               "CXXFLAGS=${CXXFLAGS} -O2")
else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
if(NOT built MATCHES "libaeabi_ldiv0\\.a\\(__aeabi_ldiv0\\.cpp\\.o\\): definition of __aeabi_ldiv0")
  message(FATAL_ERROR "the linker took __aeabi_ldiv0 from elsewhere than this library "
                      "(its trace is above): the program is not run")
endif()

separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
run(${emulator} ${WORK}/consumer)
