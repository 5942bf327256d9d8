#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# Measures what a call costs: the benchmark (bench/) on the build machine
# (preset host), then built for ARM and run under qemu-arm (preset armel),
# where only the ratios mean anything.  Each in a build folder of its own
# (build/bench-host, build/bench-armel), beside the presets' own.  Google
# Benchmark for ARM comes from Debian's armel packages, unpacked into a cache,
# not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${bench_packages[@]}"

echo "=== host"
cmake --preset host -B build/bench-host -DAEABI_LDIV0_TESTS=OFF >/dev/null
cmake --build build/bench-host --target bench

echo "=== armel (under qemu-arm: read the ratios, not the times)"
cache=${XDG_CACHE_HOME:-$HOME/.cache}/aeabi_ldiv0/armel-benchmark
config=$cache/usr/lib/arm-linux-gnueabi/cmake/benchmark
if [ ! -f "$config/benchmarkConfig.cmake" ]; then
    rm -rf "$cache"
    unpack_foreign "$cache" armel libbenchmark-dev libbenchmark1debian || {
        echo "no Google Benchmark for armel (as root this script fetches Debian's)" >&2
        exit 1
    }
fi
cmake --preset armel -B build/bench-armel -DAEABI_LDIV0_TESTS=OFF -Dbenchmark_DIR="$config" >/dev/null
cmake --build build/bench-armel --target bench
