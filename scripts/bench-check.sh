#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# scripts/bench-check.sh: how fast aeabi-ldiv0-check reads a root file
# system, and what it finds there: Debian's own armel binaries (a few dozen
# packages of programs and libraries, C and C++, unpacked into a cache, not
# installed), every regular file under the usual binary and library folders
# checked in one call, timed, and the verdicts counted.  The files are
# Debian's, so none of them carries this routine: the figures are the time
# and which of them a preloaded libaeabi_ldiv0.so.1 could reach.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

packages=(libc6 libc-bin libgcc-s1 libstdc++6 zlib1g libzstd1 liblzma5 libbz2-1.0 libssl3 openssl
          libsqlite3-0 sqlite3 libcurl4 curl libxml2 libpcre2-8-0 libexpat1 coreutils bash dash grep sed
          tar gzip findutils diffutils util-linux procps iproute2 busybox perl-base python3.11-minimal
          libpython3.11-minimal libprotobuf32 libicu72 libboost-filesystem1.74.0 libgmp10 libmpfr6
          libsystemd0 libudev1 apt libapt-pkg6.0 dpkg e2fsprogs)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/aeabi_ldiv0/armel-rootfs
if [ ! -f "$cache/packages" ]; then
    rm -rf "$cache"
    unpack_foreign "$cache" armel "${packages[@]}" || {
        echo "cannot fetch Debian's armel packages (as root this script fetches them)" >&2
        exit 1
    }
    printf '%s\n' "${packages[@]}" >"$cache/packages"
fi

mapfile -t files < <(find "$cache"/{bin,sbin,lib,usr/bin,usr/sbin,usr/lib,usr/libexec} -type f 2>/dev/null | sort)
elf=0
for file in "${files[@]}"; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] && elf=$((elf + 1))
done
echo "${#files[@]} files under $cache ($elf of them ELF), from ${#packages[@]} armel packages"
start=$(date +%s.%N)
status=0
tools/aeabi-ldiv0-check "${files[@]}" >build/bench-check.out || status=$?
end=$(date +%s.%N)
awk -v start="$start" -v end="$end" -v files="${#files[@]}" -v status="$status" 'BEGIN {
    printf "aeabi-ldiv0-check: %.1f s for %d files, %.1f ms a file; exit status %d\n",
           end - start, files, 1000 * (end - start) / files, status }'
echo "verdicts (build/bench-check.out has every line):"
sed 's/^[^:]*: //; s/ (aeabi_ldiv0 [^)]*)//; s/ ([^)]*):/:/' build/bench-check.out | sort | uniq -c | sort -rn
