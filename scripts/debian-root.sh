#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# debian-root.sh DIR ARCH [SOURCE...]: makes, once, a throwaway Debian root
# for building Debian source packages for ARCH (armel, armhf) in a chroot,
# as a tarball in DIR, a cache kept between runs: this Debian release from
# its archive, with the build machine's own architecture and ARCH,
# debhelper, CMake, the cross toolchain and ARCH's C library.  Given
# SOURCE packages, the root also holds what they need to build for ARCH
# (their Build-Depends and Build-Depends-Arch) and, in /build/sources,
# their sources as Debian's archive has them.  Built with mmdebstrap;
# nothing of the machine's own packages, architectures or apt lists
# changes.  The tarball is DIR/debian-ARCH.tar (DIR/debian-ARCH-sources.tar
# with SOURCE packages), and a .key beside it says what it holds, so that
# another release or package list makes it anew.  The build's targets
# `debian-root` and `debian-sources` run it.
set -uo pipefail
# shellcheck source=scripts/deps.sh
. "$(dirname "$0")/deps.sh"

if [ $# -lt 2 ]; then
    echo "usage: $(basename "$0") DIR ARCH [SOURCE...]" >&2
    exit 2
fi
cache_folder "$1"
architecture=$2
shift 2
sources=("$@")
native=$(dpkg --print-architecture)
debian_release
packages="debhelper,cmake,crossbuild-essential-$architecture,libc6-dev:$architecture"
name=debian-$architecture
hooks=()
if [ ${#sources[@]} -gt 0 ]; then
    name=debian-$architecture-sources
    # (A cross build's dpkg-shlibdeps looks for the C++ run-time of ARCH in
    # dpkg's own database.)
    packages="$packages,libstdc++6:$architecture"
    # The sources' own archive lines beside the packages', for apt inside
    # the root alone; then their build dependencies for ARCH, and their
    # sources.
    hooks=(--customize-hook="echo 'deb-src $mirror $suite main' >\"\$1/etc/apt/sources.list.d/sources.list\" &&
                             chroot \"\$1\" apt-get update -q >/dev/null &&
                             chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -q -y --arch-only \\
                                    -a$architecture -Pcross,nocheck ${sources[*]} >/dev/null &&
                             mkdir -p \"\$1/build/sources\" &&
                             chroot \"\$1\" sh -c 'cd /build/sources && apt-get source -q --download-only ${sources[*]}' >/dev/null")
fi
what=$packages${sources[*]:+ ${sources[*]}}
key="$suite $native $mirror $what"
tarball=$cache/$name.tar
if [ -f "$tarball" ] && [ "$(cat "$cache/$name.key" 2>/dev/null)" = "$key" ]; then
    echo "debian-root $architecture: $suite, $what (cached)"
    exit 0
fi
if ! command -v mmdebstrap >/dev/null; then
    echo "debian-root $architecture: not fetched: no mmdebstrap (Debian: mmdebstrap)"
    exit 1
fi
# Made under a name of its own (two runs at once make one each), ending in
# .tar, from which mmdebstrap reads the format; moved into place whole.
partial=$(mktemp --suffix=.tar "$cache/$name.XXXXXX")
rm -f "$partial"
if ! mmdebstrap --quiet --variant=buildd --architectures="$native,$architecture" --include="$packages" \
                "${hooks[@]}" "$suite" "$partial" "$source"; then
    rm -f "$partial"
    echo "debian-root $architecture: not fetched: mmdebstrap could not make $suite, $what, from $source"
    exit 1
fi
mv "$partial" "$tarball"
echo "$key" >"$cache/$name.key"
echo "debian-root $architecture: $suite, $what (fetched)"
