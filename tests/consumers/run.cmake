# SPDX-License-Identifier: 0BSD
# Installs the library and proves the install tree, as a user gets it, from
# outside.  Run by CTest:
#   cmake -DSTEP=install      -DBUILD=<library build> -DPREFIX=<dir> -P run.cmake
#   cmake -DSTEP=find_package -DPREFIX=<dir> -DWORK=<dir> -DTOOLCHAIN=<file> -DEMULATOR=<cmd> -P run.cmake
#   cmake -DSTEP=pkg-config   -DPREFIX=<dir> -DWORK=<dir> -DCXX=<compiler> -DCXXFLAGS=<flags> -DEMULATOR=<cmd> -P run.cmake
# The consumers also take -DLIBDIR=<libdir under PREFIX> (lib by default; a
# multiarch one such as lib/arm-linux-gnueabi) and, for pkg-config,
# -DPKG_SYSROOT=<dir>: the tree was staged there with DESTDIR, and PREFIX is
# the prefix within it (<dir>/usr).

if(NOT DEFINED LIBDIR)
  set(LIBDIR lib)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)

set(here ${CMAKE_CURRENT_LIST_DIR})

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${PREFIX})
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX})
  foreach(name ${LIBDIR}/libaeabi_ldiv0.a
               ${LIBDIR}/libaeabi_ldiv0.so
               ${LIBDIR}/aeabi_ldiv0/__aeabi_ldiv0.o
               ${LIBDIR}/aeabi_ldiv0/hidden/__aeabi_ldiv0.o
               ${LIBDIR}/aeabi_ldiv0/aeabi_ldiv0.specs
               ${LIBDIR}/aeabi_ldiv0/aeabi_ldiv0.cfg
               bin/aeabi-ldiv0-check
               include/aeabi_ldiv0.h
               ${LIBDIR}/cmake/aeabi_ldiv0/aeabi_ldiv0Config.cmake
               ${LIBDIR}/cmake/aeabi_ldiv0/aeabi_ldiv0ConfigVersion.cmake
               ${LIBDIR}/cmake/aeabi_ldiv0/aeabi_ldiv0Targets.cmake
               ${LIBDIR}/pkgconfig/aeabi_ldiv0.pc
               share/doc/aeabi_ldiv0/LICENSE
               share/man/man3/__aeabi_ldiv0.3)
    if(NOT EXISTS ${PREFIX}/${name})
      message(FATAL_ERROR "the install tree has no ${name}")
    endif()
  endforeach()
  file(READ ${PREFIX}/${LIBDIR}/cmake/aeabi_ldiv0/aeabi_ldiv0Targets.cmake targets)
  if(NOT targets MATCHES "add_library\\(aeabi::ldiv0 INTERFACE IMPORTED\\)")
    message(FATAL_ERROR "the package does not define the imported target aeabi::ldiv0")
  endif()
  # Both library names are the linker script that links the object, by the
  # one command every linker reads, and begin as ldconfig passes them over.
  foreach(name libaeabi_ldiv0.a libaeabi_ldiv0.so)
    file(READ ${PREFIX}/${LIBDIR}/${name} script)
    string(REGEX REPLACE "/\\*([^*]|\\*[^/])*\\*/" "" commands "${script}")
    string(STRIP "${commands}" commands)
    if(NOT script MATCHES "^/\\* GNU ld script\n" OR NOT commands STREQUAL "INPUT(aeabi_ldiv0/__aeabi_ldiv0.o)")
      message(FATAL_ERROR "${LIBDIR}/${name} is not the linker script that links aeabi_ldiv0/__aeabi_ldiv0.o, "
                          "begun as ldconfig passes it over: ${script}")
    endif()
  endforeach()
  ldconfig_quiet(${PREFIX}/${LIBDIR})
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Where pkg-config looks: the tree's own .pc file alone (with no prefix,
# the system's, for the target's architecture).
if(PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${PREFIX}/${LIBDIR}/pkgconfig)
else()
  set(ENV{PKG_CONFIG_LIBDIR} /usr/${LIBDIR}/pkgconfig)
endif()
set(ENV{PKG_CONFIG_PATH} "")
if(DEFINED PKG_SYSROOT)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${PKG_SYSROOT})
endif()
if(STEP STREQUAL "find_package")
  # The prefix joins the toolchain's search roots, as for any cross-built
  # package; with none, the toolchain file alone has to find it.
  set(root "")
  if(PREFIX)
    set(root -DCMAKE_FIND_ROOT_PATH=${PREFIX})
  endif()
  run(${CMAKE_COMMAND} -S ${here}/find_package -B ${WORK}
      -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} ${root} -DCMAKE_BUILD_TYPE=Release)
  run_and_keep(built ${CMAKE_COMMAND} --build ${WORK} --verbose)
  # Each program took our object; the C one was linked as C.
  set(programs consumer consumer_c consumer_find_library consumer_pkg_target consumer_pkg_variables
               consumer_twice_find_library consumer_twice_pkg_target)
  list(TRANSFORM programs PREPEND ${WORK}/ OUTPUT_VARIABLE files)
  require_ours(${files})
  string(REGEX MATCH "[^\n]*-o consumer_c [^\n]*" c_link "${built}")
  if(c_link STREQUAL "" OR c_link MATCHES "\\+\\+ ")
    message(FATAL_ERROR "the C program was not linked by the C compiler: ${c_link}")
  endif()
  separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
  foreach(program IN LISTS programs)
    run(${emulator} ${WORK}/${program})
  endforeach()
  return()
elseif(STEP STREQUAL "pkg-config")
  run_and_keep(built make -C ${WORK} -f ${here}/pkg-config/Makefile CXX=${CXX}
               "CXXFLAGS=${CXXFLAGS} -O2")
else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
require_ours(${WORK}/consumer)

separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
run(${emulator} ${WORK}/consumer)
