# SPDX-License-Identifier: 0BSD
# CPack, from a configured build: `cpack -G DEB` gives the Debian package
# libaeabi-ldiv0-dev for the target's architecture, `cpack -G TGZ` a tarball
# of the install tree, which can be unpacked anywhere (the CMake package and
# the .pc file find their prefix from where they lie).  The .deb wants the
# build configured with -DCMAKE_INSTALL_PREFIX=/usr, so that GNUInstallDirs
# puts the library under the multiarch libdir (lib/arm-linux-gnueabi), and a
# maintainer (below).

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${AEABI_LDIV0_VERSION})
set(CPACK_PACKAGE_VENDOR "The aeabi_ldiv0 authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "__aeabi_ldiv0 for ARM that reports 64-bit division by zero")
# Each .deb's own synopsis (cpack_finish.cmake puts it in), as
# dist/debian/control has them.
set(CPACK_AEABI_LDIV0_SYNOPSIS_libaeabi-ldiv0-dev "${CPACK_PACKAGE_DESCRIPTION_SUMMARY} - development files")
set(CPACK_AEABI_LDIV0_SYNOPSIS_libaeabi-ldiv0-1 "${CPACK_PACKAGE_DESCRIPTION_SUMMARY} - shared object")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# `--target package_source`: the source tree alone, as one tarball (the
# release's own is scripts/dist.sh's): never a build folder, git's, or what
# an editor leaves.
set(CPACK_SOURCE_GENERATOR TGZ)
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" source_pattern "${PROJECT_SOURCE_DIR}")
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" binary_pattern "${PROJECT_BINARY_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${source_pattern}/\\.git" "^${source_pattern}/build/" "^${binary_pattern}/"
    "/_CPack_Packages/" "~$" "\\.swp$")
# The tarball names what it was built for: aeabi_ldiv0-VERSION-arm-linux-gnueabi.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${AEABI_LDIV0_VERSION}-${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${AEABI_LDIV0_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()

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

# Whoever makes the .deb maintains it: given here, or else named when cpack
# runs, as Debian's own tools take it (cmake/cpack_maintainer.cmake); without
# one `cpack -G DEB` stops and says how to name one, since a made-up contact
# would be worse than none.  Plain `cpack` makes the .deb too when one can
# be named now.  Configure says nothing of it: most builds (Yocto's,
# Buildroot's, a subproject's) make no .deb.
set(AEABI_LDIV0_DEB_MAINTAINER "" CACHE STRING
    "The .deb's Maintainer, \"Name <address>\" (default: DEBFULLNAME and DEBEMAIL when cpack runs)")
set(CPACK_AEABI_LDIV0_MAINTAINER "${AEABI_LDIV0_DEB_MAINTAINER}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_maintainer.cmake)
set(CPACK_GENERATOR TGZ)
include(${CPACK_PROJECT_CONFIG_FILE})
if(maintainer)
  list(APPEND CPACK_GENERATOR DEB)
endif()
# CPack 3.16 to 3.18 would make the .deb without the finishing below.
if(CMAKE_VERSION VERSION_LESS 3.19)
  list(REMOVE_ITEM CPACK_GENERATOR DEB)
  if(PROJECT_IS_TOP_LEVEL)
    message(WARNING "aeabi_ldiv0: CMake ${CMAKE_VERSION} cannot finish a .deb as Debian's tools do "
                    "(that needs 3.19): cpack makes the tarball only")
  endif()
endif()

set(CPACK_PACKAGE_DESCRIPTION "\
A library whose __aeabi_ldiv0 takes the place of the toolchain's when it
is linked into an ARM program, however it is linked (-laeabi_ldiv0,
pkg-config, CMake, meson).  The ARM run-time ABI's 64-bit
division routines call __aeabi_ldiv0 when a program divides a 64-bit
integer by zero; this one makes that visible.
.
It queues SIGFPE to the calling process, with si_code FPE_INTDIV, the
sender's pid and its effective uid, and returns the caller's value if
control comes back (SIGFPE ignored or blocked, or a handler that returns).
The routine is ARM code for ARMv4 and later, for soft-float and hard-float
programs alike, and links into ARM and Thumb programs.  aeabi-ldiv0-check
says of finished programs whether they carry it.")

# libaeabi-ldiv0-dev, and with the shared object the run-time package
# libaeabi-ldiv0-1 (named after its SONAME, as Debian names them) beside it.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${AEABI_LDIV0_DEB_ARCHITECTURE})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENT_DEVELOPMENT_GROUP dev)
set(CPACK_COMPONENT_DOCUMENTATION_GROUP dev)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libaeabi-ldiv0-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# (CPack puts CPACK_PACKAGE_DESCRIPTION_SUMMARY in front of each as its
# synopsis.)
set(CPACK_DEBIAN_DEV_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# What every program linked with it needs anyway: the C library it calls.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libc6-dev | libc-dev")
if(TARGET aeabi_ldiv0_shared)
  set(CPACK_COMPONENT_RUNTIME_GROUP runtime)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libaeabi-ldiv0-1)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libc6 (>= 2.4)")
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
      "libaeabi-ldiv0-1 (= ${AEABI_LDIV0_VERSION}), ${CPACK_DEBIAN_DEV_PACKAGE_DEPENDS}")
  set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "\
The shared object libaeabi_ldiv0.so.1, whose __aeabi_ldiv0 takes the place
of the toolchain's in programs that were never linked with the library:
preloaded (LD_PRELOAD, /etc/ld.so.preload), it is what the dynamic linker
binds libgcc_s.so.1's __aeabi_ldiv0 to, so that a 64-bit integer division
by zero in a dynamically linked C++ program queues SIGFPE with si_code
FPE_INTDIV, the sender's pid and effective uid, to the process, and
returns the caller's value if control comes back.")
endif()

# What the .deb gets after CPack built it, as Debian's own tools would have
# given it (cpack_finish.cmake): the fields CPack cannot write, the copyright
# file and changelog, compressed manual pages, a stripped object, a .pc
# file with canonical paths, and file dates from SOURCE_DATE_EPOCH.
set(CPACK_AEABI_LDIV0_STRIP ${CMAKE_STRIP})
set(CPACK_AEABI_LDIV0_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_AEABI_LDIV0_DOCDIR ${CMAKE_INSTALL_DOCDIR})
# The date of this release, for the Debian changelog.
set(CPACK_AEABI_LDIV0_RELEASE_DATE "Fri, 25 Dec 2026 00:00:00 +0000")
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_finish.cmake)

include(CPack)
