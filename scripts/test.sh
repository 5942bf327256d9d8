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
cd "$(dirname "$0")/.." || exit 1
. scripts/deps.sh

need_packages "${test_packages[@]}"
presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
    # Every preset that has tests, as CMakePresets.json lists them.
    mapfile -t presets < <(cmake --list-presets=test | sed -n 's/^ *"\([^"]*\)".*/\1/p')
fi
if [ ${#presets[@]} -eq 0 ]; then
    echo "no presets: $(cmake --version | head -1) cannot read CMakePresets.json (it takes CMake 3.25 or later)" >&2
    exit 1
fi

# A skip for want of something this command installs or fetches (a Debian
# package, a kernel, musl, a CMake): the reasons say "(Debian: ...)" or what
# fetches it.  On CI none may happen, since the command installs and
# fetches all of them; elsewhere they are counted, and the count comes last.
wanting='\(Debian: |fetches|not fetched'
wanted=0
fetch_failures=()
retried=()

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
    # A test that failed and then passed on the preset's repeat, with the
    # last line its failed run printed.
    local again
    again=$(awk '/^[0-9]+\/[0-9]+ Test: / { name = $3; next }
                 /^Output:$/ { output = 1; last = ""; next }
                 /^<end of output>$/ { output = 0; result = 1; next }
                 output && NF { last = $0; next }
                 result && /^Test (Passed|Failed)/ {
                     result = 0
                     if ($0 ~ /^Test Failed/) failed[name] = last
                     else if ($0 ~ /^Test Passed/ && name in failed)
                         print name ": passed on a retry; its first run failed: " failed[name] }' "$log")
    if [ -n "$again" ]; then
        echo "--- passed only on a retry"
        echo "$again"
        mapfile -t -O ${#retried[@]} retried <<<"$again"
    fi
    local want
    want=$(sed -n 's/^skipped: //p' "$log" | grep -cE "$wanting")
    wanted=$((wanted + want))
    if [ "$want" -gt 0 ] && [ "${CI:-}" = true ]; then
        echo "=== $preset: $want tests skipped for want of a package or a download, on CI (reasons above)"
        status=1
    fi
}

# fetch_for BUILD TESTS TARGET: builds TARGET if BUILD has TESTS (a regex),
# and shows what it fetched; all it said when it failed or fetched nothing.
fetch_for() {
    # (The listing is read whole: grep -q would stop reading it early, and
    # under pipefail ctest's broken pipe would read as no tests at all.)
    local listed
    listed=$(ctest --test-dir "$1" -N -R "$2")
    if grep -q "Test *#" <<<"$listed"; then
        # (What the fetching scripts say starts with what they fetch.)
        local said fetched='^(kernel|musl|cmake4|debian-root)'
        if said=$(cmake --build "$1" --target "$3" 2>&1) &&
           ! grep -qE "${fetched}[^:]*: (not fetched|could not)" <<<"$said"; then
            grep -E "$fetched" <<<"$said"
        else
            echo "$said"
            echo "=== $preset: $3 could not all be fetched (above)"
            fetch_failures+=("$preset: $3")
        fi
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
        # a current CMake, a Debian root to build the source package in,
        # and one with Debian's own sources to rebuild.
        fetch_for "$build" '^kernel\.' kernels
        fetch_for "$build" '^musl\.' musl
        fetch_for "$build" '^packaging\.cmake4$' cmake4
        fetch_for "$build" '^packaging\.debian-source\.build$' debian-root
        fetch_for "$build" '^system\.debian\.rebuild$' debian-sources
        ctest --preset "$preset" | tee "$build/ctest.out" || status=1
        summarise "$build"
    else
        cat "build/$preset.log"
        echo "=== $preset: the build failed (log above, also in build/$preset.log)"
        status=1
    fi
done
if [ ${#retried[@]} -gt 0 ]; then
    echo "=== passed only on a retry (qemu-user's own crashes are retried once):"
    printf '    %s\n' "${retried[@]}"
fi
if [ ${#fetch_failures[@]} -gt 0 ]; then
    echo "=== could not be fetched: ${fetch_failures[*]}"
    [ "${CI:-}" = true ] && status=1
fi
if [ "$wanted" -gt 0 ]; then
    echo "=== $wanted tests skipped for want of a package or a download (see each preset's reasons)"
fi
exit $status
