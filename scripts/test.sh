#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# scripts/test.sh [PRESET...]: builds and runs the test suite of each preset,
# all of them by default: on the build machine (host, with memcheck; host-asan,
# AddressSanitizer with UndefinedBehaviorSanitizer; host-tsan,
# ThreadSanitizer), then built for ARM by gcc (armel) and by clang
# (armel-clang), and as armhf programs linked with the armel archive (armhf),
# each run under qemu-arm on every emulated core and booted on real ARM
# kernels under qemu-system.  Exits non-zero if any of them has a
# failure.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

need_packages "${test_packages[@]}"
presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
    # Every configure preset, as CMakePresets.json lists them.
    mapfile -t presets < <(cmake --list-presets=configure | sed -n 's/^ *"\([^"]*\)".*/\1/p')
fi

# What a run showed beyond pass and fail: why tests were skipped (CTest says
# only "Skipped"; each test says why on a line "skipped: ..."), each
# emulated core's results, and the figures the tests printed after
# "figure: ".
summarise() {
    local log=$1/Testing/Temporary/LastTest.log
    echo "--- skipped, and why"
    sed -n 's/^skipped: //p' "$log" | sort | uniq -c
    if grep -q ': suite\.cpu\.' "$1/ctest.out"; then
        echo "--- per emulated core"
        awk '/Test +#[0-9]+: suite\.cpu\./ {
                 split($4, name, "."); core = name[3]
                 if ($0 ~ /Passed/) passed[core]++; else if ($0 ~ /Skipped/) skipped[core]++; else failed[core]++
                 cores[core] = 1 }
             END { for (core in cores)
                       printf "%-11s %d passed, %d skipped, %d failed\n", core, passed[core], skipped[core], failed[core] }' \
            "$1/ctest.out" | sort
    fi
    echo "--- figures"
    grep -ho 'figure: .*' "$log" | sed 's/^figure: //' | sort | uniq -c
}

# fetch_for BUILD TESTS TARGET: builds TARGET if BUILD has TESTS (a regex).
fetch_for() {
    if ctest --test-dir "$1" -N -R "$2" | grep -q "Test *#"; then
        cmake --build "$1" --target "$3" 2>&1 | grep -E '^(kernel|musl|cmake4)'
    fi
}

status=0
for preset in "${presets[@]}"; do
    echo "=== $preset"
    build=build/$preset
    mkdir -p build
    if cmake --preset "$preset" >"build/$preset.log" 2>&1 &&
       cmake --build --preset "$preset" -j "$(nproc)" >>"build/$preset.log" 2>&1; then
        # What some tests take from outside, fetched once into the cache by
        # a target of the build: Debian's kernels and musl (built for ARM),
        # a current CMake.
        fetch_for "$build" '^kernel\.' kernels
        fetch_for "$build" '^musl\.' musl
        fetch_for "$build" '^packaging\.cmake4$' cmake4
        ctest --preset "$preset" | tee "$build/ctest.out" || status=1
        summarise "$build"
    else
        cat "build/$preset.log"
        echo "=== $preset: the build failed (log above, also in build/$preset.log)"
        status=1
    fi
done
exit $status
