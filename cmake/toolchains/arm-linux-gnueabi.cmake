# SPDX-License-Identifier: 0BSD
# Little-endian ARM Linux, EABI version 5, soft float, ARM state, built for
# ARMv4 (StrongARM) so that the code runs on every later core too.  Debian:
# g++-arm-linux-gnueabi.  For another cross compiler, copy this file and
# change the names.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(gnu_prefix arm-linux-gnueabi)
# The multiarch name: under prefix /usr GNUInstallDirs installs into
# lib/arm-linux-gnueabi, and the .deb is for armel.
set(CMAKE_LIBRARY_ARCHITECTURE ${gnu_prefix})
set(CMAKE_C_COMPILER ${gnu_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${gnu_prefix}-g++)
set(CMAKE_C_FLAGS_INIT "-march=armv4 -marm -mfloat-abi=soft -mabi=aapcs-linux")
set(CMAKE_CXX_FLAGS_INIT "-march=armv4 -marm -mfloat-abi=soft -mabi=aapcs-linux")

# The cross binutils, which the tests read the archive with.
foreach(tool AR RANLIB NM OBJDUMP READELF STRIP)
  string(TOLOWER ${tool} name)
  set(CMAKE_${tool} /usr/bin/${gnu_prefix}-${name})
endforeach()

# The cross C library's root.  A prefix of your own (where you installed this
# library for ARM, say) can be handed in with -DCMAKE_FIND_ROOT_PATH=...
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${gnu_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs and examples run on the build machine through qemu-user.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/${gnu_prefix})
