#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# Builds the library for ARM (EABI5, ARMv4, soft float) and runs the demo
# under qemu-arm: once with a SIGFPE handler, once at the default disposition.
# In a build folder of its own, build/demo, so that the armel preset's stays
# as the tests left it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${armel_packages[@]}"

# The demo runs only once the finished program shows that it took this
# library's __aeabi_ldiv0, not the toolchain's: one definition in its symbol
# table, and the note that marks this routine where its divisions reach it
# (aeabi-ldiv0-check).  The linker's trace is shown for what it took.
cmake --preset armel -B build/demo -DAEABI_LDIV0_TESTS=OFF \
      -DCMAKE_EXE_LINKER_FLAGS=-Wl,-y,__aeabi_ldiv0 >/dev/null
rm -f build/demo/examples/demo
linked=$(cmake --build build/demo -j "$(nproc)" --target demo 2>&1) || {
    echo "$linked"
    exit 1
}
demo=build/demo/examples/demo
definitions=$(LC_ALL=C arm-linux-gnueabi-readelf -sW "$demo" |
              awk '/^Symbol table .\.symtab/ { symtab = 1 } symtab && $8 == "__aeabi_ldiv0" && $7 != "UND"' | wc -l)
if [ "$definitions" -ne 1 ] || ! said=$(tools/aeabi-ldiv0-check "$demo") ||
   [[ $said != *": carries this routine"* ]]; then
    echo "$linked"
    echo "${said:-}"
    echo "the demo's link did not take this library's __aeabi_ldiv0: not run" >&2
    exit 1
fi
grep 'definition of __aeabi_ldiv0' <<<"$linked" || true
echo "built the library in build/demo; the demo's link took its __aeabi_ldiv0"
echo
cmake --build build/demo --target run-demo 2>&1 | grep -v '^\[.*\] Built target'
