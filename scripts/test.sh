#!/usr/bin/env bash
# Runs the whole test suite: on the build machine (preset host, with memcheck;
# then under AddressSanitizer with UndefinedBehaviorSanitizer, and under
# ThreadSanitizer), then built for ARM by gcc (preset armel) and by clang
# (preset armel-clang), each run under qemu-arm on every emulated core and
# booted on real ARM kernels under qemu-system.  Exits non-zero if any of
# them has a failure.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${armel_packages[@]}" g++ pkg-config googletest qemu-system-arm cpio clang valgrind
bash scripts/kernels.sh

# What a run showed beyond pass and fail: why tests were skipped (CTest says
# only "Skipped"; the reason is in the test's own output), each emulated
# core's results, and the figures that the ABI, frame, StrongARM, kernel,
# stress, heap and memcheck tests printed (with how many tests printed each).
summarise() {
    local log=$1/Testing/Temporary/LastTest.log
    echo "--- skipped, and why"
    awk '/: Skipped$/ { getline reason }
         /^\[  SKIPPED \] .*\([0-9]+ ms\)$/ { print $4 ": " reason }
         /^SKIPPED: / { sub(/^SKIPPED: /, ""); print }' "$log" | sort | uniq -c
    if grep -q ': cpu\.' "$1/ctest.out"; then
        echo "--- per emulated core"
        awk '/Test +#[0-9]+: cpu\./ {
                 split($4, name, "."); core = name[2]
                 if ($0 ~ /Passed/) passed[core]++; else if ($0 ~ /Skipped/) skipped[core]++; else failed[core]++
                 cores[core] = 1 }
             END { for (core in cores)
                       printf "%-11s %d passed, %d skipped, %d failed\n", core, passed[core], skipped[core], failed[core] }' \
            "$1/ctest.out" | sort
    fi
    grep -hoE '(code|frame|ABI): .*|strongarm on .*|init: kernel .*|__aeabi_ldiv0.s frame: .*|[0-9]+ threads x [0-9]+ calls, twice: .*|[0-9]+ calls \(ignored, .*|ERROR SUMMARY: [0-9]+ errors from .*' \
        "$log" | sort | uniq -c
}

status=0
for preset in host host-asan host-tsan armel armel-clang; do
    echo "=== $preset"
    if cmake --preset "$preset" -DBUILD_TESTING=ON >"build-$preset.log" 2>&1 &&
       cmake --build --preset "$preset" -j "$(nproc)" >>"build-$preset.log" 2>&1; then
        rm -f "build-$preset.log"
        ctest --preset "$preset" | tee "build/$preset/ctest.out" || status=1
        summarise "build/$preset"
    else
        cat "build-$preset.log"
        echo "=== $preset: the build failed (log above, also in build-$preset.log)"
        status=1
    fi
done
exit $status
