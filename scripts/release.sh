#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# scripts/release.sh VERSION [YYYY-MM-DD]: makes the release VERSION, dated
# the day given (today by default), as one commit "Release VERSION" on a
# tree with nothing uncommitted, and after it one that sets the tree past it
# again (AEABI_LDIV0_RELEASED FALSE: builds say VERSION+git).  The release:
# project(VERSION), AEABI_LDIV0_RELEASED TRUE and the release date, the
# Debian changelog's new entry, the man pages' .TH, the Yocto recipe renamed
# and the Buildroot package's version, the docs' examples, CHANGELOG's
# "Unreleased" heading, which must say what the release brings; then
# scripts/dist.sh --update writes the release tarball's sha256 into the
# recipes in the same commit (the tarball holds everything but dist/).  The
# commit past it opens a new "Unreleased" section.  Tag the release's
# commit if you like (git tag -a vVERSION HEAD~1); clones without the tag
# find the release by that commit's subject.
set -euo pipefail
cd "$(dirname "$0")/.." || exit 1

if [ $# -lt 1 ] || [ $# -gt 2 ] || ! [[ $1 =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "usage: scripts/release.sh VERSION [YYYY-MM-DD]   (VERSION as in 1.3.1)" >&2
    exit 2
fi
version=$1
day=${2:-$(date -u +%F)}
if ! date -u -d "$day" +%F >/dev/null 2>&1 || [ "$(date -u -d "$day" +%F)" != "$day" ]; then
    echo "not a date: $day (YYYY-MM-DD)" >&2
    exit 2
fi
if [ -n "$(git status --porcelain)" ]; then
    echo "the tree has uncommitted changes: a release is made from a committed tree" >&2
    git status --short >&2
    exit 1
fi
old=$(sed -n 's/^project(aeabi_ldiv0 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ "$old" = "$version" ]; then
    echo "the tree is $version already" >&2
    exit 1
fi
if [ "$(printf '%s\n%s\n' "$old" "$version" | sort -V | tail -n 1)" != "$version" ]; then
    echo "$version is not after $old" >&2
    exit 1
fi
# What the release brings is CHANGELOG.md's "Unreleased" section, which
# becomes its own: without one, or with nothing in it, there is nothing to
# say of the release.
notes=$(awk '/^## / { if (open) exit; if ($0 == "## Unreleased") open = 1; next } open && NF' CHANGELOG.md)
if ! grep -qx '## Unreleased' CHANGELOG.md || [ -z "$notes" ]; then
    echo "CHANGELOG.md has no \"## Unreleased\" section saying what $version brings: write it first" >&2
    exit 1
fi
released=$(LC_ALL=C date -u -d "$day" '+%a, %d %b %Y 00:00:00 +0000')
old_pattern=${old//./\\.}
version_pattern=${version//./\\.}

sed -i "s/^project(aeabi_ldiv0 VERSION $old_pattern/project(aeabi_ldiv0 VERSION $version/" CMakeLists.txt
sed -i "s/^set(AEABI_LDIV0_RELEASED FALSE)$/set(AEABI_LDIV0_RELEASED TRUE)/" CMakeLists.txt
sed -i "s/^set(CPACK_AEABI_LDIV0_RELEASE_DATE \".*\")$/set(CPACK_AEABI_LDIV0_RELEASE_DATE \"$released\")/" \
    cmake/packaging.cmake
# The man pages: .TH's date and release, and the release their examples show.
sed -i -E "2s/^(\.TH [^ ]+ [0-9]) [0-9-]+ \"aeabi_ldiv0 $old_pattern\"/\1 $day \"aeabi_ldiv0 $version\"/" \
    man/__aeabi_ldiv0.3 man/aeabi-ldiv0-check.1
sed -i "s/aeabi_ldiv0 $old_pattern/aeabi_ldiv0 $version/g" man/__aeabi_ldiv0.3 man/aeabi-ldiv0-check.1
# The Debian changelog: a new entry on top, by the placeholder maintainer
# that dist/debian/README asks a packager to replace.
{
    echo "aeabi-ldiv0 ($version-1) unstable; urgency=medium"
    echo
    echo "  * Package $version."
    echo
    echo " -- Your Name <you@example.org>  $released"
    echo
    cat dist/debian/changelog
} >dist/debian/changelog.new
mv dist/debian/changelog.new dist/debian/changelog
# The recipes: Yocto's by its file name, Buildroot's by its version.
git mv "dist/yocto/recipes-devtools/aeabi-ldiv0/aeabi-ldiv0_$old.bb" "dist/yocto/recipes-devtools/aeabi-ldiv0/aeabi-ldiv0_$version.bb"
sed -i "s/^AEABI_LDIV0_VERSION = $old_pattern$/AEABI_LDIV0_VERSION = $version/" dist/buildroot/aeabi-ldiv0/aeabi-ldiv0.mk
# The docs' examples of what the release and its packages are called.
sed -i -E -e "s/(aeabi[-_]ldiv0[-_]|ldiv0-(dev|1)_|Release |tag -a v|aeabi_ldiv0 |release\.sh )$old_pattern/\1$version/g" \
    -e "s/$old_pattern\+git/$version+git/g" -e "s/(release\.sh $version) [0-9-]+/\1 $day/g" docs/PACKAGING.md
sed -i "s/^## Unreleased$/## $version/" CHANGELOG.md

git commit -q -a -m "Release $version"
# The tarball is this commit's tree without dist/, so writing its hash into
# dist/ and folding that into the commit leaves the tarball as it is.
bash scripts/dist.sh --update
git commit -q -a --amend --no-edit
release=$(git log -n 1 --format='%h "%s"')
# And main goes on past it, with an "Unreleased" section for the next.
sed -i "s/^set(AEABI_LDIV0_RELEASED TRUE)$/set(AEABI_LDIV0_RELEASED FALSE)/" CMakeLists.txt
sed -i "0,/^## $version_pattern$/s//## Unreleased\n\n## $version/" CHANGELOG.md
git commit -q -a -m "Past $version: builds of this tree say $version+git"
echo "released $version as $release, and the tree is past it; scripts/dist.sh checks it; tag it with git tag -a v$version ${release%% *}"
