# SPDX-License-Identifier: 0BSD
# Install rules, the CMake package, the pkg-config file and the CPack
# packages.  Included by the top-level CMakeLists.txt when AEABI_LDIV0_INSTALL
# is on.  Components, as distribution tooling splits them: Runtime (the
# shared object, libaeabi_ldiv0.so.1), Development (the routine's object and
# the linker script that links it, under both library names, the header, the
# CMake package, the .pc file, aeabi-ldiv0-check unless AEABI_LDIV0_CHECKER is
# off) and Documentation (the man pages, the licence).

# What programs link: the object, and as libaeabi_ldiv0.a and
# libaeabi_ldiv0.so the script that names it, for static and dynamic links.
install(FILES ${AEABI_LDIV0_OBJECT} RENAME __aeabi_ldiv0.o
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/aeabi_ldiv0 COMPONENT Development)
install(FILES ${AEABI_LDIV0_HIDDEN_OBJECT} RENAME __aeabi_ldiv0.o
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/aeabi_ldiv0/hidden COMPONENT Development)
# The specs file for gcc and the config file for clang, which link the
# library into every program and shared library a distribution builds:
# beside the object, naming its folder where it is installed, so written at
# install time, for the prefix that cmake --install is given.  CPack stages
# its packages under a folder of its own, and they install to the prefix
# configured.
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(folder ${CMAKE_INSTALL_LIBDIR}/aeabi_ldiv0)
else()
  set(folder "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/aeabi_ldiv0")
endif()
foreach(driver gcc clang)
  set(name_gcc aeabi_ldiv0.specs)
  set(name_clang aeabi_ldiv0.cfg)
  set(name ${name_${driver}})
  install(CODE "set(AEABI_LDIV0_VERSION ${AEABI_LDIV0_VERSION})
set(AEABI_LDIV0_FOLDER \"${folder}\")
if(CMAKE_INSTALL_PREFIX MATCHES \"/_CPack_Packages/\")
  set(AEABI_LDIV0_FOLDER \"${CMAKE_INSTALL_FULL_LIBDIR}/aeabi_ldiv0\")
endif()
configure_file(\"${PROJECT_SOURCE_DIR}/cmake/for-${driver}.in\" \"${PROJECT_BINARY_DIR}/installed/${name}\" @ONLY)
file(INSTALL DESTINATION \"${folder}\" TYPE FILE FILES \"${PROJECT_BINARY_DIR}/installed/${name}\")"
          COMPONENT Development)
endforeach()
configure_file(cmake/libaeabi_ldiv0.ld.in ${PROJECT_BINARY_DIR}/libaeabi_ldiv0.ld @ONLY)
foreach(name libaeabi_ldiv0.a libaeabi_ldiv0.so)
  install(FILES ${PROJECT_BINARY_DIR}/libaeabi_ldiv0.ld RENAME ${name}
          DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
endforeach()
install(FILES include/aeabi_ldiv0.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
install(TARGETS aeabi_ldiv0 EXPORT aeabi_ldiv0Targets)
# The shared object, with no libaeabi_ldiv0.so link of its own: that name is
# the script's.
if(TARGET aeabi_ldiv0_shared)
  install(TARGETS aeabi_ldiv0_shared
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_SKIP)
endif()
if(AEABI_LDIV0_CHECKER)
  include(cmake/checker.cmake)
endif()
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Documentation)
install(FILES man/__aeabi_ldiv0.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT Documentation)

# The CMake package: find_package(aeabi_ldiv0) gives aeabi::ldiv0.
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/aeabi_ldiv0)
install(EXPORT aeabi_ldiv0Targets NAMESPACE aeabi:: DESTINATION ${package_dir}
        COMPONENT Development)
include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/aeabi_ldiv0Config.cmake.in
  ${PROJECT_BINARY_DIR}/aeabi_ldiv0Config.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/aeabi_ldiv0ConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/aeabi_ldiv0Config.cmake
              ${PROJECT_BINARY_DIR}/aeabi_ldiv0ConfigVersion.cmake
        DESTINATION ${package_dir} COMPONENT Development)

# The pkg-config file finds the prefix from where it lies, as many levels up
# as the libdir has and one for pkgconfig/ (lib/arm-linux-gnueabi/pkgconfig:
# three), so that the tree can move: a staging DESTDIR, a sysroot, an
# unpacked package.  freedesktop's pkg-config (unlike pkgconf) puts
# PKG_CONFIG_SYSROOT_DIR in front of such paths a second time; for it, turn
# this off and the file names the install prefix as it is.
option(AEABI_LDIV0_PKGCONFIG_RELOCATABLE "The .pc file finds its prefix from where it lies" ON)
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(AEABI_LDIV0_PKGCONFIG_RELOCATABLE AND NOT IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  file(RELATIVE_PATH up /${pkgconfig_dir} /)
  string(REGEX REPLACE "/$" "" up "${up}")
  set(pc_prefix "\${pcfiledir}/${up}")
else()
  set(pc_prefix "${CMAKE_INSTALL_PREFIX}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE ${CMAKE_INSTALL_${dir}})
    set(pc_${dir} ${CMAKE_INSTALL_${dir}})
  else()
    set(pc_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(cmake/aeabi_ldiv0.pc.in ${PROJECT_BINARY_DIR}/aeabi_ldiv0.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/aeabi_ldiv0.pc DESTINATION ${pkgconfig_dir}
        COMPONENT Development)

# CPack's settings are a project's own: ours only where this is the project
# on top, or where a project that takes us in asks for them.
option(AEABI_LDIV0_PACKAGE "CPack packages of this library (.deb, tarball)" ${PROJECT_IS_TOP_LEVEL})
if(AEABI_LDIV0_PACKAGE)
  include(cmake/packaging.cmake)
endif()
