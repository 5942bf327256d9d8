# SPDX-License-Identifier: 0BSD
# Little-endian ARM Linux, EABI version 5, soft float, ARM state, built for
# ARMv4 (StrongARM) so that the code runs on every later core too.  Debian:
# g++-arm-linux-gnueabi.  For another cross compiler, copy this file and
# debian-cross.cmake and change the names.
set(gnu_prefix arm-linux-gnueabi)
set(CMAKE_C_FLAGS_INIT "-march=armv4 -marm -mfloat-abi=soft -mabi=aapcs-linux")
set(CMAKE_CXX_FLAGS_INIT "-march=armv4 -marm -mfloat-abi=soft -mabi=aapcs-linux")
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
