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

# The cross binutils, which the tests read the archive with.
foreach(tool AR RANLIB NM OBJDUMP READELF STRIP)
  string(TOLOWER ${tool} name)
  set(CMAKE_${tool} /usr/bin/${gnu_prefix}-${name})
endforeach()

# The cross C library's root, then the system's own, where Debian installs
# packages of the target's architecture (dpkg --add-architecture): their
# libraries and CMake packages under /usr/lib/<gnu_prefix>, which CMake
# searches for CMAKE_LIBRARY_ARCHITECTURE, their headers under /usr/include.
# A prefix of your own (where you installed this library for ARM, say) can
# be handed in with -DCMAKE_FIND_ROOT_PATH=...
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${gnu_prefix} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs and examples run on the build machine through qemu-user.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/${gnu_prefix})
