# SPDX-License-Identifier: 0BSD
# What every Debian cross toolchain here has in common, for the toolchain
# files that set `gnu_prefix` (arm-linux-gnueabi, ...) and then include this:
# its multiarch name, binutils, root and qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

# The multiarch name: under prefix /usr the library installs into
# lib/<gnu_prefix>, and the .deb is for the matching Debian architecture.
set(CMAKE_LIBRARY_ARCHITECTURE ${gnu_prefix})
set(CMAKE_C_COMPILER ${gnu_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${gnu_prefix}-g++)

# The cross binutils, found as the compiler is, by their prefix on PATH: a
# copy of these files for another toolchain finds its own, or says which it
# lacks.
foreach(tool AR RANLIB NM OBJDUMP READELF STRIP)
  string(TOLOWER ${tool} name)
  find_program(CMAKE_${tool} ${gnu_prefix}-${name})
  if(NOT CMAKE_${tool})
    message(FATAL_ERROR "no ${gnu_prefix}-${name} on PATH: the ${gnu_prefix} binutils are needed "
                        "(Debian: binutils-${gnu_prefix})")
  endif()
endforeach()

# Only the target's root is searched: the cross C library's, and a prefix
# of your own (where you installed this library for ARM, say) handed in
# with -DCMAKE_FIND_ROOT_PATH=...; never the build machine's /, whose
# packages are for another machine.  pkg-config reads the target's own .pc
# files, which Debian installs for a foreign architecture (dpkg
# --add-architecture) under /usr/lib/<gnu_prefix>/pkgconfig.  (To let CMake
# find Debian's CMake packages for the target there too, add / to
# CMAKE_FIND_ROOT_PATH: the build machine's own come along with them.)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${gnu_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(NOT DEFINED ENV{PKG_CONFIG_LIBDIR})
  set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${gnu_prefix}/pkgconfig:/usr/share/pkgconfig)
endif()

# Test programs and examples run on the build machine through qemu-user,
# where it is there.
find_program(AEABI_LDIV0_QEMU_ARM qemu-arm)
if(AEABI_LDIV0_QEMU_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${AEABI_LDIV0_QEMU_ARM} -L /usr/${gnu_prefix})
endif()
