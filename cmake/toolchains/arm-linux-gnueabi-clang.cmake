# SPDX-License-Identifier: 0BSD
# The same target as arm-linux-gnueabi.cmake, compiled by clang.  clang brings
# no C library or binutils of its own for ARM, so it takes the GNU cross
# toolchain's: given the target it finds the cross C library in
# /usr/arm-linux-gnueabi and libgcc, the C++ library and the GNU linker in
# /usr/lib/gcc-cross/arm-linux-gnueabi by itself.  (No --sysroot: Debian's
# cross toolchain is not laid out as one; its libc.so names
# /usr/arm-linux-gnueabi/lib/... in full.)
include(${CMAKE_CURRENT_LIST_DIR}/arm-linux-gnueabi.cmake)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${gnu_prefix})
set(CMAKE_CXX_COMPILER_TARGET ${gnu_prefix})
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=bfd")
# ARMv4 has no atomic instructions.  For C++ atomics gcc calls libgcc's
# kernel-assisted helpers, clang calls libatomic's: link it into programs.
set(CMAKE_C_STANDARD_LIBRARIES_INIT "-latomic")
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-latomic")
