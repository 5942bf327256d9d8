#!/bin/sh
# SPDX-License-Identifier: 0BSD
# needs.sh CONDITION REASON [COMMAND [ARGUMENT...]]: runs COMMAND if the
# shell CONDITION holds here; otherwise says why not (REASON) and exits 77,
# which CTest reads as skipped.  With no COMMAND, nothing runs either way.
if [ $# -lt 2 ]; then
    echo "usage: needs.sh CONDITION REASON [COMMAND [ARGUMENT...]]" >&2
    exit 2
fi
condition=$1
reason=$2
shift 2
if ! sh -c "$condition" >/dev/null 2>&1; then
    echo "skipped: $reason"
    exit 77
fi
[ $# -eq 0 ] && exit 0
exec "$@"
