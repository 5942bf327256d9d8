#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# scripts/bench-check.sh: how fast aeabi-ldiv0-check audits a root file
# system, and what it finds there: a Debian armel minbase root (its
# Essential and required packages and apt, unpacked by mmdebstrap, nothing
# run, kept in the cache as a tarball and unpacked into build/), every
# regular file of it checked in one call with --elf-only, timed, and the
# verdicts counted.  The files are Debian's, so none of them carries this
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
start=$(date +%s.%N)
status=0
tools/aeabi-ldiv0-check --elf-only "${files[@]}" >build/bench-check/verdicts || status=$?
end=$(date +%s.%N)
awk -v start="$start" -v end="$end" -v files="${#files[@]}" -v status="$status" 'BEGIN {
    printf "aeabi-ldiv0-check --elf-only, one process: %.2f s for %d files, %.0f files a second; exit status %d\n",
           end - start, files, files / (end - start), status }'
echo "verdicts of the $(wc -l <build/bench-check/verdicts) ELF programs and shared libraries (build/bench-check/verdicts has every line):"
sed 's/^[^:]*: //; s/ (aeabi_ldiv0 [^)]*)//; s/ ([^)]*):/:/' build/bench-check/verdicts | sort | uniq -c | sort -rn
