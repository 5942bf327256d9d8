#!/usr/bin/env bash
# Runs the whole test suite: on the build machine (preset host), then built
# for ARM by gcc (preset armel) and by clang (preset armel-clang), each run
# under qemu-arm on every emulated core and booted on real ARM kernels under
# qemu-system.  Exits non-zero if any of them has a failure.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${armel_packages[@]}" g++ pkg-config googletest qemu-system-arm cpio clang
bash scripts/kernels.sh

status=0
for preset in host armel armel-clang; do
    echo "=== $preset"
    if cmake --preset "$preset" -DBUILD_TESTING=ON >"build-$preset.log" 2>&1 &&
       cmake --build --preset "$preset" -j "$(nproc)" >>"build-$preset.log" 2>&1; then
        rm -f "build-$preset.log"
        ctest --preset "$preset" || status=1
        # CTest says only "Skipped"; the reason is in the test's own output.
        awk '/: Skipped$/ { getline reason }
             /^\[  SKIPPED \] .*\([0-9]+ ms\)$/ { print "SKIPPED " $4 ": " reason }
             /^SKIPPED: / { print }' \
            "build/$preset/Testing/Temporary/LastTest.log"
    else
        cat "build-$preset.log"
        echo "=== $preset: the build failed (log above, also in build-$preset.log)"
        status=1
    fi
done
exit $status
