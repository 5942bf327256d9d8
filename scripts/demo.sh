#!/usr/bin/env bash
# Builds the library for ARM (EABI5, ARMv4, soft float) and runs the demo
# under qemu-arm: once with a SIGFPE handler, once at the default disposition.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${armel_packages[@]}"

cmake --preset armel -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset armel -j "$(nproc)" --target aeabi_ldiv0 demo >/dev/null
echo "built $(pwd)/build/armel/libaeabi_ldiv0.a"
echo
cmake --build --preset armel --target run-demo 2>&1 | grep -v '^\[.*\] Built target'
