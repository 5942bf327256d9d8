# The same target as arm-linux-gnueabi.cmake, compiled by clang: little-endian
# ARM Linux, EABI version 5, soft float, ARM state, ARMv4.  clang brings no C
# library or binutils of its own for ARM, so it takes the GNU cross
# toolchain's: its sysroot, its run-time library, its linker and tools.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(gnu_prefix arm-linux-gnueabi)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${gnu_prefix})
set(CMAKE_CXX_COMPILER_TARGET ${gnu_prefix})
set(CMAKE_C_FLAGS_INIT "-march=armv4 -marm -mfloat-abi=soft")
set(CMAKE_CXX_FLAGS_INIT "-march=armv4 -marm -mfloat-abi=soft")
# Debian's cross toolchain is not laid out as a sysroot (its libc.so names
# /usr/arm-linux-gnueabi/lib/... in full), so no --sysroot: given the target,
# clang finds the cross C library in /usr/arm-linux-gnueabi and libgcc, the
# C++ library and the GNU linker in /usr/lib/gcc-cross/arm-linux-gnueabi by
# itself.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=bfd")
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${gnu_prefix})
# ARMv4 has no atomic instructions.  For C++ atomics gcc calls libgcc's
# kernel-assisted helpers, clang calls libatomic's: link it into programs.
set(CMAKE_C_STANDARD_LIBRARIES_INIT "-latomic")
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-latomic")

foreach(tool AR RANLIB NM OBJDUMP READELF STRIP)
  string(TOLOWER ${tool} name)
  set(CMAKE_${tool} /usr/bin/${gnu_prefix}-${name})
endforeach()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/${gnu_prefix})
