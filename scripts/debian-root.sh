#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# debian-root.sh DIR ARCH: makes, once, a throwaway Debian root for building
# the source package for ARCH (armel, armhf) in a chroot, as a tarball in
# DIR, a cache kept between runs: this Debian release from its archive, with
# the build machine's own architecture and ARCH, debhelper, CMake, the cross
# toolchain and ARCH's C library.  Built with mmdebstrap; nothing of the
# machine's own packages, architectures or apt lists changes.  The tarball
# is DIR/debian-ARCH.tar, and DIR/debian-ARCH.key says what it holds, so
# that another release or package list makes it anew.  The build's target
# `debian-root` runs it.
set -uo pipefail
# shellcheck source=scripts/deps.sh
. "$(dirname "$0")/deps.sh"

if [ $# -ne 2 ]; then
    echo "usage: $(basename "$0") DIR ARCH" >&2
    exit 2
fi
cache_folder "$1"
architecture=$2
native=$(dpkg --print-architecture)
debian_release
packages="debhelper,cmake,crossbuild-essential-$architecture,libc6-dev:$architecture"
key="$suite $native $mirror $packages"
tarball=$cache/debian-$architecture.tar
if [ -f "$tarball" ] && [ "$(cat "$cache/debian-$architecture.key" 2>/dev/null)" = "$key" ]; then
    echo "debian-root $architecture: $suite, $packages (cached)"
    exit 0
fi
if ! command -v mmdebstrap >/dev/null; then
    echo "debian-root $architecture: not fetched: no mmdebstrap (Debian: mmdebstrap)"
    exit 1
fi
# Made under a name of its own (two runs at once make one each), ending in
# .tar, from which mmdebstrap reads the format; moved into place whole.
partial=$(mktemp --suffix=.tar "$cache/debian-$architecture.XXXXXX")
rm -f "$partial"
if ! mmdebstrap --quiet --variant=buildd --architectures="$native,$architecture" --include="$packages" \
                "$suite" "$partial" "$source"; then
    rm -f "$partial"
    echo "debian-root $architecture: not fetched: mmdebstrap could not make $suite from $source"
    exit 1
fi
mv "$partial" "$tarball"
echo "$key" >"$cache/debian-$architecture.key"
echo "debian-root $architecture: $suite, $packages (fetched)"
