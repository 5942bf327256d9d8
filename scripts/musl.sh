#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# musl.sh DIR: fetches Debian's musl for armel and armhf (musl-dev) into DIR,
# a cache kept between runs, for the tests that link the archive into musl
# programs: DIR/armel and DIR/armhf hold each package's tree, and
# DIR/<arch>/musl-gcc.specs is the specs file of Debian's musl-gcc wrapper
# with its paths moved to where the tree is.  Nothing is installed, and
# dpkg's architectures are left as they are.  The build's target `musl`
# runs it with the folder the tests read (AEABI_LDIV0_MUSL_DIR).
set -uo pipefail
# shellcheck source=scripts/deps.sh
. "$(dirname "$0")/deps.sh"

cache_folder "$@"

fetch() {
    local architecture=$1 triplet=$2
    local tree=$cache/$architecture
    if [ -f "$tree/musl-gcc.specs" ]; then
        echo "musl $architecture: $(cat "$tree/version") (cached)"
        return 0
    fi
    rm -rf "$tree"
    if ! unpack_foreign "$tree" "$architecture" musl-dev; then
        echo "musl $architecture: not fetched (run this as root once)"
        rm -rf "$tree"
        return 0
    fi
    sed "s|/usr/|$tree/usr/|g" "$tree/usr/lib/$triplet/musl-gcc.specs" >"$tree/musl-gcc.specs"
    apt_for "$architecture" apt-cache show "musl-dev:$architecture" 2>/dev/null |
        awk '$1 == "Version:" { print "musl-dev " $2; exit }' >"$tree/version"
    echo "musl $architecture: $(cat "$tree/version") (fetched)"
}

fetch armel arm-linux-musleabi
fetch armhf arm-linux-musleabihf
