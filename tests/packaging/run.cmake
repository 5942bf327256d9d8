# SPDX-License-Identifier: 0BSD
# The library as other people's builds take it.  Run by CTest, a STEP each:
#   man        -DPAGE=<man page>: renders without a warning
#   subproject -DSOURCE=<tree> -DWORK=<dir> -DTOOLCHAIN=<file> -DEMULATOR=<cmd>:
#              a downstream project add_subdirectory()s a copy of the tree
#   library    -DSOURCE -DWORK -DTOOLCHAIN -DPREFIX [-DOPTIONS=<a;b>]: a build
#              of the library alone, configured with OPTIONS, installed in PREFIX
#   yocto      -DSOURCE -DWORK -DCXX=<compiler> -DCXXFLAGS -DLDFLAGS -DTARGET_ROOT=<dir>:
#              configured the way Yocto's and Buildroot's toolchain files do
#              it, built, and staged with DESTDIR in WORK/stage
#   deb        -DBUILD=<a `library` build> -DWORK -DARCHITECTURE=<armel...> -DLIBDIR=<libdir>:
#              the .deb and the tarball, checked and unpacked in WORK/deb, WORK/tgz
#   meson      -DPREFIX=<install tree> -DWORK -DCXX -DCXXFLAGS -DLDFLAGS -DAR -DEMULATOR
#              -DPROGRAM=<consumer program>: a meson project finds it both ways
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})

# `text` must match `pattern`, or the step fails saying `what`.
function(expect text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}")
  endif()
endfunction()

if(STEP STREQUAL "man")
  execute_process(COMMAND groff -man -ww -z ${PAGE} RESULT_VARIABLE status
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "groff -man -ww -z ${PAGE} (${status}):\n${said}")
  endif()
  message("figure: man page ${PAGE}: no warnings from groff -man -ww")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")

if(STEP STREQUAL "subproject")
  # A copy, as FetchContent or a vendored tree would have it, and no
  # GoogleTest where we would look for it.
  file(COPY ${SOURCE}/ DESTINATION ${WORK}/src
       PATTERN .git EXCLUDE PATTERN build EXCLUDE)
  run(${CMAKE_COMMAND} -S ${here}/subproject -B ${WORK}/build
      -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
      -DAEABI_LDIV0_SOURCE=${WORK}/src -DCONSUMER_PROGRAM=${SOURCE}/tests/consumers/program.cpp
      -DAEABI_LDIV0_GOOGLETEST_DIR=${WORK}/no-googletest)
  run_and_keep(built ${CMAKE_COMMAND} --build ${WORK}/build --verbose)
  require_our_definition("${built}" 1)
  file(GLOB_RECURSE ours ${WORK}/build/aeabi_ldiv0_tests ${WORK}/build/*/aeabi_ldiv0_tests
       ${WORK}/build/*/demo ${WORK}/build/*/no_heap)
  if(ours)
    message(FATAL_ERROR "the downstream build built our own programs: ${ours}")
  endif()
  run_and_keep(listed ${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/build -N)
  expect("${listed}" "Total Tests: 1\n" "the downstream ctest lists more than its own test")
  expect("${listed}" "downstream\\.consumer" "the downstream ctest lacks its own test")
  run(${emulator} ${WORK}/build/consumer)
  return()
endif()

if(STEP STREQUAL "library")
  run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
      -DCMAKE_BUILD_TYPE=Release -DAEABI_LDIV0_TESTS=OFF ${OPTIONS})
  run(${CMAKE_COMMAND} --build ${WORK}/build)
  if(DEFINED PREFIX)
    run(${CMAKE_COMMAND} --install ${WORK}/build --prefix ${PREFIX})
  endif()
  return()
endif()

if(STEP STREQUAL "yocto")
  # A sysroot as those tools lay one out (usr/include, usr/lib), here made of
  # links into the Debian cross toolchain's root.
  set(sysroot ${WORK}/sysroot)
  file(MAKE_DIRECTORY ${sysroot}/usr)
  file(CREATE_LINK ${TARGET_ROOT}/include ${sysroot}/usr/include SYMBOLIC)
  file(CREATE_LINK ${TARGET_ROOT}/lib ${sysroot}/usr/lib SYMBOLIC)
  file(CREATE_LINK ${TARGET_ROOT}/lib ${sysroot}/lib SYMBOLIC)
  # The C library's linker scripts name their files by the root's own path.
  get_filename_component(root_parent ${sysroot}${TARGET_ROOT} DIRECTORY)
  file(MAKE_DIRECTORY ${root_parent})
  file(CREATE_LINK ${TARGET_ROOT} ${sysroot}${TARGET_ROOT} SYMBOLIC)
  # What such a generated toolchain file holds: the compilers and their
  # flags, the sysroot, the search roots.  No emulator.
  file(WRITE ${WORK}/toolchain.cmake "\
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER ${CXX})
set(CMAKE_CXX_FLAGS \"${CXXFLAGS}\" CACHE STRING \"CXXFLAGS\")
set(CMAKE_EXE_LINKER_FLAGS \"${LDFLAGS}\" CACHE STRING \"LDFLAGS\")
set(CMAKE_SYSROOT ${sysroot})
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
")
  # No network, as in those builds: in a network namespace of its own where
  # the kernel lets us make one.
  set(offline "")
  foreach(way "unshare;-n" "unshare;-rn")
    execute_process(COMMAND ${way} true RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(offline ${way})
      break()
    endif()
  endforeach()
  if(offline)
    message("figure: yocto-style build offline (${offline})")
  else()
    message("figure: yocto-style build with the network: no network namespace can be made here")
  endif()
  # Plain cmake -S -B: no test option, no example option.
  run_and_keep(configured ${offline} ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build
               -DCMAKE_TOOLCHAIN_FILE=${WORK}/toolchain.cmake -DCMAKE_INSTALL_PREFIX=/usr)
  expect("${configured}" "the tests are left out: cross-compiling with no CMAKE_CROSSCOMPILING_EMULATOR"
         "configure did not say that the tests are left out, and why")
  run(${offline} ${CMAKE_COMMAND} --build ${WORK}/build)
  set(ENV{DESTDIR} ${WORK}/stage)
  run(${CMAKE_COMMAND} --install ${WORK}/build)
  foreach(name lib/libaeabi_ldiv0.a lib/pkgconfig/aeabi_ldiv0.pc include/aeabi_ldiv0.h
               share/doc/aeabi_ldiv0/LICENSE)
    if(NOT EXISTS ${WORK}/stage/usr/${name})
      message(FATAL_ERROR "nothing staged at ${WORK}/stage/usr/${name}")
    endif()
  endforeach()
  return()
endif()

if(STEP STREQUAL "deb")
  run(cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK}/packages -G DEB)
  run(cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK}/packages -G TGZ)
  file(GLOB deb ${WORK}/packages/*.deb)
  list(LENGTH deb debs)
  expect("${debs}" "^1$" "cpack made ${debs} .deb files")
  run_and_keep(control dpkg-deb -I ${deb})
  foreach(field "Package: libaeabi-ldiv0-dev" "Section: libdevel" "Multi-Arch: same"
                "Architecture: ${ARCHITECTURE}" "Version: [0-9]+\\.[0-9]+\\.[0-9]+")
    expect("${control}" "\n ${field}\n" "the .deb's control has no \"${field}\"")
  endforeach()
  run_and_keep(files dpkg-deb -c ${deb})
  foreach(file usr/${LIBDIR}/libaeabi_ldiv0.a usr/${LIBDIR}/pkgconfig/aeabi_ldiv0.pc
               usr/${LIBDIR}/cmake/aeabi_ldiv0/aeabi_ldiv0Config.cmake usr/include/aeabi_ldiv0.h
               usr/share/doc/aeabi_ldiv0/LICENSE usr/share/man/man3/__aeabi_ldiv0.3)
    expect("${files}" " root/root +[0-9]+ [-0-9]+ [:0-9]+ \\./${file}\n"
           "the .deb holds no ${file} owned by root")
  endforeach()
  run(dpkg-deb -x ${deb} ${WORK}/deb)

  # The tarball, unpacked elsewhere than any prefix it was built for.
  file(GLOB tarball ${WORK}/packages/*.tar.gz)
  file(MAKE_DIRECTORY ${WORK}/unpacked)
  run(${CMAKE_COMMAND} -E chdir ${WORK}/unpacked ${CMAKE_COMMAND} -E tar xzf ${tarball})
  file(GLOB top ${WORK}/unpacked/*)
  file(RENAME ${top} ${WORK}/tgz)
  return()
endif()

if(STEP STREQUAL "meson")
  file(COPY ${here}/meson/meson.build DESTINATION ${WORK}/src)
  file(COPY_FILE ${PROGRAM} ${WORK}/src/consumer.cpp)
  # Meson's cross file: the compiler and its flags, the emulator as the
  # exe_wrapper, and where both ways look for the package.
  function(meson_array out)
    list(JOIN ARGN " " text)
    separate_arguments(words UNIX_COMMAND "${text}")
    list(TRANSFORM words REPLACE "(.+)" "'\\1'")
    list(JOIN words ", " words)
    set(${out} "[${words}]" PARENT_SCOPE)
  endfunction()
  meson_array(cpp ${CXX})
  meson_array(cpp_args ${CXXFLAGS})
  meson_array(cpp_link_args ${CXXFLAGS} ${LDFLAGS} $ENV{LDFLAGS})
  meson_array(wrapper ${EMULATOR})
  file(WRITE ${WORK}/cross.ini "\
[binaries]
cpp = ${cpp}
ar = '${AR}'
pkgconfig = 'pkg-config'
cmake = '${CMAKE_COMMAND}'
exe_wrapper = ${wrapper}

[built-in options]
cpp_args = ${cpp_args}
cpp_link_args = ${cpp_link_args}
cmake_prefix_path = ['${PREFIX}']

[properties]
pkg_config_libdir = ['${PREFIX}/lib/pkgconfig']

[host_machine]
system = 'linux'
cpu_family = 'arm'
cpu = 'armv4'
endian = 'little'
")
  run(meson setup --cross-file ${WORK}/cross.ini ${WORK}/build ${WORK}/src)
  run_and_keep(built meson compile -C ${WORK}/build -v)
  require_our_definition("${built}" 2)
  run(meson test -C ${WORK}/build --print-errorlogs)
  return()
endif()

message(FATAL_ERROR "unknown STEP '${STEP}'")
