# SPDX-License-Identifier: 0BSD
# Hard-float ARM Linux as Debian's armhf (and Raspberry Pi OS) builds it: the
# compiler's own defaults, ARMv7-A, Thumb-2, VFP argument passing.  Debian:
# g++-arm-linux-gnueabihf.  The archive itself is the same ARMv4 ARM-state
# object as for armel: the armhf preset builds it with arm-linux-gnueabi.cmake
# (AEABI_LDIV0_ARCHIVE_TOOLCHAIN) and links the programs here against it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(gnu_prefix arm-linux-gnueabihf)
set(CMAKE_LIBRARY_ARCHITECTURE ${gnu_prefix})
set(CMAKE_C_COMPILER ${gnu_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${gnu_prefix}-g++)

foreach(tool AR RANLIB NM OBJDUMP READELF STRIP)
  string(TOLOWER ${tool} name)
  set(CMAKE_${tool} /usr/bin/${gnu_prefix}-${name})
endforeach()

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${gnu_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/${gnu_prefix})
