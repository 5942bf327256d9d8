# SPDX-License-Identifier: 0BSD
# The layer meta-aeabi-ldiv0 (dist/yocto).  The release tarball is the one
# scripts/dist.sh makes; set AEABI_LDIV0_MIRROR (local.conf) to where you
# keep it.
SUMMARY = "ARM Linux __aeabi_ldiv0 that reports 64-bit division by zero"
DESCRIPTION = "__aeabi_ldiv0 for ARM Linux, which takes the place of the \
toolchain's in every program that links it: a 64-bit integer division by zero \
queues SIGFPE with si_code FPE_INTDIV, the sender's pid and effective uid, to \
the process, and returns the caller's value if control comes back. Programs \
link the routine's object (-laeabi_ldiv0, pkg-config or CMake); the shared \
object libaeabi_ldiv0.so.1 is there to preload into programs that cannot be \
relinked."
HOMEPAGE = "https://example.org/aeabi_ldiv0"
LICENSE = "0BSD"
LIC_FILES_CHKSUM = "file://LICENSE;md5=0bb4a679159488ac9bce10166d6b8464"

AEABI_LDIV0_MIRROR ?= "https://example.org/aeabi_ldiv0"
SRC_URI = "${AEABI_LDIV0_MIRROR}/aeabi_ldiv0-${PV}.tar.gz"
SRC_URI[sha256sum] = "369f2b2cf5eda05d14185411217c262eb8596b0ccbb1fd36e063a9c8785162e1"
# The tarball's folder, wherever this OE-core release unpacks (UNPACKDIR
# from whinlatter on, WORKDIR before): S follows it.
BP = "aeabi_ldiv0-${PV}"

inherit cmake

# Little-endian ARM only (not armeb), on cores with the ARM instruction set.
COMPATIBLE_HOST = "arm-.*-linux.*"

# Only the library: no test suite, demo or benchmark, even where the build
# machine has GoogleTest or Google Benchmark, or an emulator is set.
EXTRA_OECMAKE = "-DAEABI_LDIV0_TESTS=OFF -DAEABI_LDIV0_EXAMPLES=OFF -DAEABI_LDIV0_BENCHMARK=OFF"

# aeabi-ldiv0-native: aeabi-ldiv0-check, its manual page and the licence,
# for the build machine (a recipe or an image that checks its ARM files puts
# it in DEPENDS and runs it from the native sysroot).  It reads the files, runs nothing of them,
# and compiles nothing; its Perl is the build machine's (HOSTTOOLS).
BBCLASSEXTEND = "native"
COMPATIBLE_HOST:class-native = ".*"
EXTRA_OECMAKE:append:class-native = " -DAEABI_LDIV0_LIBRARY=OFF"

# ${PN}: the shared object, to preload.  -dev: the routine's object in its
# own folder beside the linker script libaeabi_ldiv0.so that names it, the
# header, the CMake package, the .pc file, and the checker for finished
# programs, to run on the target; and the same script as libaeabi_ldiv0.a,
# which the CMake package names, so that an SDK without -staticdev packages
# still finds it.
FILES:${PN}-staticdev = ""
FILES:${PN}-dev += "${libdir}/aeabi_ldiv0 ${libdir}/libaeabi_ldiv0.a ${bindir}/aeabi-ldiv0-check"
# OE-core's staticdev check goes by the name alone: libaeabi_ldiv0.a is
# that linker script, text and no archive, and belongs with the .so one.
INSANE_SKIP:${PN}-dev += "staticdev"
# The checker on the target is Perl with the modules it uses, which OE-core
# packages one by one.
RDEPENDS:${PN}-dev:append:class-target = " perl perl-module-strict perl-module-warnings perl-module-fcntl perl-module-errno"
# (A static-only build has no shared object: ${PN} is then empty.)
ALLOW_EMPTY:${PN} = "1"
