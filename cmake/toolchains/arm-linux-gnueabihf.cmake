# SPDX-License-Identifier: 0BSD
# Hard-float ARM Linux as Debian's armhf (and Raspberry Pi OS) builds it: the
# compiler's own defaults, ARMv7-A, Thumb-2, VFP argument passing.  Debian:
# g++-arm-linux-gnueabihf.  The object itself is the same ARMv4 ARM-state
# object as for armel: the armhf preset builds it with arm-linux-gnueabi.cmake
# (AEABI_LDIV0_OBJECT_TOOLCHAIN) and links the programs here against it.
set(gnu_prefix arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
