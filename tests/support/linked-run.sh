#!/bin/sh
# SPDX-License-Identifier: 0BSD
# linked-run.sh CHECK [RUNNER...] -- PROGRAM [ARGUMENT...]: runs PROGRAM,
# through RUNNER (qemu-arm, valgrind, ...) if given, only once it has been
# shown to carry this library's __aeabi_ldiv0; its exit status is PROGRAM's.
# linked-run.sh CHECK --check PROGRAM...: only the showing.
#
# An ARM program must be one whose divisions reach the routine, as
# aeabi-ldiv0-check (CHECK, with $READELF) reads it; a program of the build
# machine, where the routine is the tests' stand-in, must define it itself
# ($NM).  Any other program is not run: a test whose link took the
# toolchain's routine fails here, before it starts.  A program once shown is
# not read again until it changes (PROGRAM.linked records it).
set -u
check=$1
shift

carries() {
    program=$1
    [ -f "$program.linked" ] && [ -n "$(find "$program.linked" -newer "$program" 2>/dev/null)" ] && return 0
    if LC_ALL=C "${READELF:-readelf}" -h "$program" 2>/dev/null | grep -q 'Machine: *ARM$'; then
        said=$("$check" "$program") || {
            echo "linked-run: not run: $said" >&2
            return 1
        }
        case "$said" in
        *": carries this routine"*) ;;
        *) echo "linked-run: not run: $said" >&2; return 1 ;;
        esac
    elif ! LC_ALL=C "${NM:-nm}" --defined-only "$program" 2>/dev/null | grep -q ' T __aeabi_ldiv0$'; then
        echo "linked-run: not run: $program does not define this library's __aeabi_ldiv0" >&2
        return 1
    fi
    : >"$program.linked"
}

if [ "${1-}" = "--check" ]; then
    shift
    for program in "$@"; do
        carries "$program" || exit 1
    done
    exit 0
fi

# The runner is what comes before "--".
count=0
for word in "$@"; do
    [ "$word" = "--" ] && break
    count=$((count + 1))
done
if [ $count -eq $# ]; then
    echo "usage: linked-run.sh CHECK [RUNNER...] -- PROGRAM [ARGUMENT...]" >&2
    exit 2
fi
i=0
program=
for word in "$@"; do
    i=$((i + 1))
    if [ $i -eq $((count + 2)) ]; then
        program=$word
        break
    fi
done
carries "$program" || exit 1
# Drop the "--" and run what is left: RUNNER... PROGRAM ARGUMENT...
i=0
for word in "$@"; do
    i=$((i + 1))
    if [ $i -eq 1 ]; then
        set --
    fi
    [ $i -eq $((count + 1)) ] && continue
    set -- "$@" "$word"
done
exec "$@"
