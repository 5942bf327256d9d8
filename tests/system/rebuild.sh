#!/bin/sh
# SPDX-License-Identifier: 0BSD
# rebuild.sh ARCH MODE SOURCE, inside the Debian root: builds the Debian
# source package SOURCE (from /build/sources) for ARCH as a distribution's
# buildd would, in /build/MODE, its log in /build/MODE/SOURCE.log.  MODE
# before: as Debian builds it; after: with the library turned on for every
# link, as docs/SYSTEM.md says (the build environment's DEB_LDFLAGS_APPEND).
set -eu
architecture=$1 mode=$2 source=$3
mkdir -p "/build/$mode"
cd "/build/$mode"
dpkg-source --no-check -x /build/sources/"${source}"_*.dsc >/dev/null 2>&1
cd "$(find . -maxdepth 1 -type d -name "${source}-*" | head -n 1)"
if [ "$mode" = after ]; then
    DEB_LDFLAGS_APPEND="-specs=/usr/lib/$(dpkg-architecture -a"$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)/aeabi_ldiv0/aeabi_ldiv0.specs"
    export DEB_LDFLAGS_APPEND
fi
DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -a"$architecture" -Pcross,nocheck -B -us -uc \
    >"../$source.log" 2>&1
