# SPDX-License-Identifier: 0BSD
# For a layer's recipes-devtools/aeabi-ldiv0/.  The release tarball is the
# one scripts/dist.sh makes; set AEABI_LDIV0_MIRROR (local.conf) to where
# you keep it.
SUMMARY = "ARM Linux __aeabi_ldiv0 that reports 64-bit division by zero"
DESCRIPTION = "A static library whose __aeabi_ldiv0, linked into an ARM program, \
takes the place of the toolchain's: a 64-bit integer division by zero queues \
SIGFPE with si_code FPE_INTDIV, the sender's pid and effective uid, to the \
process, and returns the caller's value if control comes back."
LICENSE = "0BSD"
LIC_FILES_CHKSUM = "file://LICENSE;md5=0bb4a679159488ac9bce10166d6b8464"

AEABI_LDIV0_MIRROR ?= "https://example.org/aeabi_ldiv0"
SRC_URI = "${AEABI_LDIV0_MIRROR}/aeabi_ldiv0-${PV}.tar.gz"
SRC_URI[sha256sum] = "written by scripts/dist.sh"
S = "${WORKDIR}/aeabi_ldiv0-${PV}"

inherit cmake

# Little-endian ARM only (not armeb).
COMPATIBLE_HOST = "arm-.*-linux.*"

# Only the library: no test suite, demo or benchmark, even where the build
# machine has GoogleTest or Google Benchmark, or an emulator is set.
EXTRA_OECMAKE = "-DAEABI_LDIV0_TESTS=OFF -DAEABI_LDIV0_EXAMPLES=OFF -DAEABI_LDIV0_BENCHMARK=OFF"

# What programs link: the routine's object in its own folder, beside the
# linker scripts libaeabi_ldiv0.a (-staticdev) and libaeabi_ldiv0.so (-dev)
# that name it; and the checker for finished programs, a build-machine tool.
FILES:${PN}-dev += "${libdir}/aeabi_ldiv0 ${bindir}/aeabi-ldiv0-check"
ALLOW_EMPTY:${PN} = "1"
