#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# Builds the library for ARM (EABI5, ARMv4, soft float) and runs the demo
# under qemu-arm: once with a SIGFPE handler, once at the default disposition.
# In a build folder of its own, build/demo, so that the armel preset's stays
# as the tests left it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${armel_packages[@]}"

cmake --preset armel -B build/demo -DAEABI_LDIV0_TESTS=OFF >/dev/null
cmake --build build/demo -j "$(nproc)" --target aeabi_ldiv0 demo >/dev/null
echo "built build/demo/libaeabi_ldiv0.a"
echo
cmake --build build/demo --target run-demo 2>&1 | grep -v '^\[.*\] Built target'
