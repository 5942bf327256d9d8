#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# scripts/dist.sh: the release tarball, build/dist/aeabi_ldiv0-VERSION.tar.gz,
# made by git from the committed tree (dist/ left out, so that the recipes in
# it can name the tarball's hash), the same bytes wherever it is run; then
# writes its sha256 into the Buildroot .hash file and the Yocto recipe.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(aeabi_ldiv0 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=aeabi_ldiv0-$version
mkdir -p build/dist
git archive --format=tar --prefix="$name/" HEAD | gzip -9n >"build/dist/$name.tar.gz"
sum=$(sha256sum "build/dist/$name.tar.gz" | cut -d' ' -f1)
hash=dist/buildroot/aeabi-ldiv0/aeabi-ldiv0.hash
{
    echo "# Locally computed; the tarball's by scripts/dist.sh"
    echo "sha256  $sum  $name.tar.gz"
    grep ' LICENSE$' "$hash"
} >"$hash.new"
mv "$hash.new" "$hash"
sed -i "s/^SRC_URI\[sha256sum\] = .*/SRC_URI[sha256sum] = \"$sum\"/" "dist/yocto/aeabi-ldiv0_$version.bb"
echo "build/dist/$name.tar.gz  sha256 $sum"
