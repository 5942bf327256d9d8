#!/bin/sh
# SPDX-License-Identifier: 0BSD
# step.sh ROOT PROGRAM: runs PROGRAM under qemu-arm's gdbstub (on a socket
# beside it) and gdb-multiarch with step.py against it; exits with gdb's
# status.  PROGRAM must already be shown to carry the routine.
set -u
root=$1 program=$2
socket=$program.gdb
rm -f "$socket"
qemu-arm -L "$root" -g "$socket" "$program" &
qemu=$!
tries=0
while [ ! -S "$socket" ] && [ $tries -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
AEABI_LDIV0_GDB_TARGET=$socket gdb-multiarch -nx -batch -ex "set sysroot $root" \
    -x "$(dirname "$0")/step.py" "$program"
status=$?
kill $qemu 2>/dev/null
wait $qemu 2>/dev/null
rm -f "$socket"
exit $status
