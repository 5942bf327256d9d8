# SPDX-License-Identifier: 0BSD
# Who maintains the .deb, worked out as Debian's own tools (dch, debmake)
# work it out: AEABI_LDIV0_DEB_MAINTAINER if the build was given one; else
# DEBEMAIL as "Name <address>", or DEBFULLNAME with DEBEMAIL (NAME and EMAIL
# standing in for either), read when cpack runs.  Sets `maintainer`, empty
# if there is none.  Read by cpack before each package (CPACK_PROJECT_CONFIG_FILE),
# where a .deb with no Maintainer, or a CPack too old to finish it, stops
# it, and at configure time.
set(maintainer "${CPACK_AEABI_LDIV0_MAINTAINER}")
if(NOT maintainer)
  set(address "$ENV{DEBEMAIL}")
  if(NOT address)
    set(address "$ENV{EMAIL}")
  endif()
  set(full_name "$ENV{DEBFULLNAME}")
  if(NOT full_name)
    set(full_name "$ENV{NAME}")
  endif()
  if(address MATCHES "^[^<>]+ <[^<>@ ]+@[^<> ]+>$")
    set(maintainer "${address}")
  elseif(address MATCHES "^[^<>@ ]+@[^<> ]+$" AND full_name)
    set(maintainer "${full_name} <${address}>")
  endif()
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  # Asked for by name (cpack -G DEB), an older CPack would still write the
  # .deb, without the finishing that its post-build script needs 3.19 for.
  if(CMAKE_VERSION VERSION_LESS 3.19)
    message(FATAL_ERROR "aeabi_ldiv0: CPack ${CMAKE_VERSION} cannot finish a .deb as Debian's tools do "
                        "(that needs 3.19): use a newer cpack, or -G TGZ")
  endif()
  if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<> ]+>$")
    message(FATAL_ERROR "aeabi_ldiv0: the .deb needs a Maintainer, \"Name <address>\": set DEBFULLNAME "
                        "and DEBEMAIL (or DEBEMAIL=\"Name <address>\") when running cpack, or configure "
                        "with -DAEABI_LDIV0_DEB_MAINTAINER=\"Name <address>\" (given: \"${maintainer}\")")
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
endif()
