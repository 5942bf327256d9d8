#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# scripts/bench-check.sh: how fast aeabi-ldiv0-check audits a root file
# system, and what it finds there: a Debian armel minbase root (its
# Essential and required packages and apt, unpacked by mmdebstrap, nothing
# run, kept in the cache as a tarball and unpacked into build/), every
# regular file of it checked in one call with --elf-only, timed (the best
# of three) beside eu-readelf -h and readelf -h over the same files, and
# the verdicts counted.  The files are Debian's, so none of them carries this
# routine: the figures are the time and which of them a preloaded
# libaeabi_ldiv0.so.1 could reach.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

cache=${XDG_CACHE_HOME:-$HOME/.cache}/aeabi_ldiv0/armel-minbase
debian_release
tarball=$cache/$suite.tar
if [ ! -f "$tarball" ]; then
    command -v mmdebstrap >/dev/null || { echo "needs mmdebstrap (Debian: mmdebstrap)" >&2; exit 1; }
    mkdir -p "$cache"
    mmdebstrap --quiet --variant=extract --architectures=armel --include='?essential' \
               --include='?priority(required)' --include=apt "$suite" "$cache/$suite.part.tar" \
               "$source" || {
        rm -f "$cache/$suite.part.tar"
        echo "cannot make an armel $suite root from Debian's archive" >&2
        exit 1
    }
    mv "$cache/$suite.part.tar" "$tarball"
fi
root=build/bench-check/root
rm -rf build/bench-check
mkdir -p "$root"
tar -xf "$tarball" -C "$root"

mapfile -t files < <(find "$root" -type f | sort)
echo "${#files[@]} files in an armel $suite minbase root"
# The best of three runs of a command over every file, in one process:
# seconds and files a second.
best_of_three() {
    local best="" start end
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        "$@" "${files[@]}" >/dev/null 2>&1 || true
        end=$(date +%s.%N)
        best=$(awk -v b="$best" -v t="$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" \
                   'BEGIN { print (b == "" || t < b) ? t : b }')
    done
    awk -v t="$best" -v n="${#files[@]}" -v what="$*" 'BEGIN { printf "%-40s %6.2f s, %6.0f files a second\n", what, t, n / t }'
}
best_of_three tools/aeabi-ldiv0-check --elf-only
# The same files by other readers of ELF headers, where they are installed
# (Debian: elfutils, binutils).
for reader in "eu-readelf -h" "readelf -h"; do
    if command -v "${reader%% *}" >/dev/null; then
        read -ra command <<<"$reader"
        best_of_three "${command[@]}"
    else
        echo "${reader%% *}: not installed"
    fi
done
status=0
tools/aeabi-ldiv0-check --elf-only "${files[@]}" >build/bench-check/verdicts || status=$?
echo "verdicts of the $(wc -l <build/bench-check/verdicts) ELF programs and shared libraries, exit status $status (build/bench-check/verdicts has every line):"
sed 's/^[^:]*: //; s/ (aeabi_ldiv0 [^)]*)//; s/ ([^)]*):/:/' build/bench-check/verdicts | sort | uniq -c | sort -rn
