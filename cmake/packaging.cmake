# SPDX-License-Identifier: 0BSD
# CPack, from a configured build: `cpack -G DEB` gives the Debian package
# libaeabi-ldiv0-dev for the target's architecture, `cpack -G TGZ` a tarball
# of the install tree, which can be unpacked anywhere (the CMake package and
# the .pc file find their prefix from where they lie).  The .deb wants the
# build configured with -DCMAKE_INSTALL_PREFIX=/usr, so that GNUInstallDirs
# puts the library under the multiarch libdir (lib/arm-linux-gnueabi).

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The aeabi_ldiv0 authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_SOURCE_GENERATOR "")

# The Debian architecture of the target, from its GNU triplet.
set(deb_architectures
  arm-linux-gnueabi armel
  arm-linux-gnueabihf armhf
  aarch64-linux-gnu arm64
  x86_64-linux-gnu amd64
  i386-linux-gnu i386)
list(FIND deb_architectures "${CMAKE_LIBRARY_ARCHITECTURE}" at)
set(deb_architecture "")
if(at GREATER_EQUAL 0)
  math(EXPR at "${at} + 1")
  list(GET deb_architectures ${at} deb_architecture)
endif()
set(AEABI_LDIV0_DEB_ARCHITECTURE "${deb_architecture}" CACHE STRING
    "The Debian architecture the .deb is for (armel, armhf, ...)")
set(AEABI_LDIV0_DEB_MAINTAINER "The aeabi_ldiv0 authors" CACHE STRING
    "The .deb's Maintainer field")

set(CPACK_DEBIAN_PACKAGE_NAME libaeabi-ldiv0-dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${AEABI_LDIV0_DEB_ARCHITECTURE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${AEABI_LDIV0_DEB_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION
    "A static library whose __aeabi_ldiv0, linked into a program, takes the \
place of the toolchain's: a 64-bit integer division by zero queues SIGFPE \
with si_code FPE_INTDIV, the sender's pid and effective uid, to the \
process, and returns the caller's value if control comes back.")
# Same files for every architecture but those under the multiarch libdir,
# so the packages of several architectures install side by side.  CPack
# (3.25) writes no Multi-Arch field: the script adds it to the built package.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_multiarch.cmake)

include(CPack)
