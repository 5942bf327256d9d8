#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# scripts/dist.sh [--update]: the release tarball, build/dist/aeabi_ldiv0-VERSION.tar.gz,
# and the recipes in dist/ that name it.
#
# The tarball holds the tree of the release: its tag, vVERSION, or where
# there is none (a clone without tags) the commit whose subject says
# "Release VERSION"; with --update, HEAD, before the release is committed.
# Without dist/: so the
# recipes there can carry its hash without changing it.  Its members are in
# name order, dated the release date (cmake/packaging.cmake), owned by 0,
# folders and programs 0755, other files 0644, and gzip records no name or
# time: the same bytes from the same tree, wherever, whenever and by whomever
# it is made, and whatever commit records the hash.
#
# Without --update it checks that dist/'s recipes, as committed at the tag,
# name the tarball's sha256, and changes nothing in the tree.  With --update
# it writes the sha256 into dist/ for you to commit (the tree must have
# nothing else uncommitted, so that the tarball is what is committed); then
# tag that commit:
#   scripts/dist.sh --update && git commit -m "Release VERSION" dist/ &&
#   git tag -a vVERSION -m "aeabi_ldiv0 VERSION" && scripts/dist.sh
set -euo pipefail
cd "$(dirname "$0")/.."

update=false
case "${1-}" in
--update) update=true ;;
"") ;;
*) echo "usage: scripts/dist.sh [--update]" >&2; exit 2 ;;
esac

version=$(sed -n 's/^project(aeabi_ldiv0 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
tag=v$version
if $update; then
    if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
        echo "the tree has uncommitted changes: commit them first, so that the tarball is what is committed" >&2
        git status --short --untracked-files=no >&2
        exit 1
    fi
    ref=HEAD
elif git rev-parse -q --verify "refs/tags/$tag" >/dev/null; then
    ref=$tag
else
    ref=$(git log -n 1 --format=%H -E --grep="^Release ${version//./\.}(:|$)")
    if [ -z "$ref" ]; then
        echo "no tag $tag and no commit \"Release $version\": make the release with scripts/dist.sh --update, commit, and tag it" >&2
        exit 3
    fi
    echo "no tag $tag here: the release is $(git log -n 1 --format='%h "%s"' "$ref")"
fi
name=aeabi_ldiv0-$version
released=$(git show "$ref:cmake/packaging.cmake" |
           sed -n 's/^set(CPACK_AEABI_LDIV0_RELEASE_DATE "\(.*\)")$/\1/p')
[ -n "$released" ] || { echo "no release date in $ref's cmake/packaging.cmake" >&2; exit 1; }

mkdir -p build/dist
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git archive --format=tar --prefix="$name/" "$ref^{tree}" -- . ':(exclude)dist' | tar -xf - -C "$work"
find "$work" -type d -exec chmod 0755 {} +
find "$work" -type f -perm /111 -exec chmod 0755 {} +
find "$work" -type f ! -perm /111 -exec chmod 0644 {} +
tarball=build/dist/$name.tar.gz
tar -C "$work" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mtime="$released" \
    -cf - "$name" | gzip -9n >"$tarball"
sum=$(sha256sum "$tarball" | cut -d' ' -f1)
echo "$tarball  sha256 $sum"

recipe=dist/yocto/recipes-devtools/aeabi-ldiv0/aeabi-ldiv0_$version.bb
hashes=dist/buildroot/aeabi-ldiv0/aeabi-ldiv0.hash
if $update; then
    sed -i "s/^SRC_URI\[sha256sum\] = .*/SRC_URI[sha256sum] = \"$sum\"/" "$recipe"
    {
        echo "# Locally computed: the release tarball's by scripts/dist.sh, LICENSE's by sha256sum"
        echo "sha256  $sum  $name.tar.gz"
        grep ' LICENSE$' "$hashes"
    } >"$hashes.new"
    mv "$hashes.new" "$hashes"
    echo "wrote its sha256 into $recipe and $hashes: commit them, then tag the release $tag"
    exit 0
fi
status=0
# (At the release the recipe may lie elsewhere in dist/yocto: 1.4.0's did.)
recipe_at_ref=$(git ls-tree -r --name-only "$ref" -- dist/yocto | grep -E "(^|/)aeabi-ldiv0_$version\.bb$" | head -n 1)
if [ -z "$recipe_at_ref" ] || ! git show "$ref:$recipe_at_ref" | grep -q "^SRC_URI\[sha256sum\] = \"$sum\"$"; then
    echo "the Yocto recipe at $ref (${recipe_at_ref:-none}) does not name this tarball's sha256" >&2
    status=1
fi
if ! git show "$ref:$hashes" | grep -q "^sha256  $sum  $name.tar.gz$"; then
    echo "$hashes at $ref does not name this tarball's sha256" >&2
    status=1
fi
# And as they are here, which is what users of this tree take.
if ! grep -q "^SRC_URI\[sha256sum\] = \"$sum\"$" "$recipe" || ! grep -q "^sha256  $sum  $name.tar.gz$" "$hashes"; then
    echo "$recipe or $hashes in this tree does not name this tarball's sha256" >&2
    status=1
fi
[ $status -ne 0 ] || echo "$recipe and $hashes at $ref, and in this tree, name it"
exit $status
