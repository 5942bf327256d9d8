# SPDX-License-Identifier: 0BSD
# gdb -batch -x step.py, with the program loaded and $AEABI_LDIV0_GDB_TARGET
# naming qemu-arm's gdbstub: on the k-th call of __aeabi_ldiv0 it steps k
# instructions into the routine (over calls), asks for the backtrace at each
# one, and then finishes from there.  Every backtrace must be the routine,
# divide() and main(), and every finish must come back to divide() at the
# return address the call had, until k steps lead out of the routine: so
# each of its instructions is a place where both were tried.
import os
import sys

import gdb

failures = []


def frames():
    names = []
    frame = gdb.newest_frame()
    while frame is not None and len(names) < 4:
        names.append(frame.name() or hex(frame.pc()))
        frame = frame.older()
    return names


def in_routine():
    return gdb.newest_frame().name() == "__aeabi_ldiv0"


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


gdb.execute("set pagination off")
gdb.execute("set confirm off")
gdb.execute("target remote " + os.environ["AEABI_LDIV0_GDB_TARGET"])
gdb.execute("handle SIGFPE nostop noprint pass")
gdb.execute("break *__aeabi_ldiv0")

steps = 0
while True:
    gdb.execute("continue", to_string=True)
    if not in_routine():
        failures.append("call %d: not stopped at the routine's entry" % steps)
        break
    lr = int(gdb.parse_and_eval("$lr")) & ~1
    for _ in range(steps):
        gdb.execute("nexti", to_string=True)
        if not in_routine():
            break
    if not in_routine():
        break  # every instruction has been stepped to
    pc = int(gdb.parse_and_eval("$pc"))
    where = "__aeabi_ldiv0+%d" % (pc - int(gdb.parse_and_eval("(unsigned)&__aeabi_ldiv0")))
    names = frames()
    if names[:3] != ["__aeabi_ldiv0", "divide", "main"]:
        failures.append("at %s: backtrace %s" % (where, " <- ".join(names)))
    gdb.execute("finish", to_string=True)
    back = int(gdb.parse_and_eval("$pc")) & ~1
    if gdb.newest_frame().name() != "divide" or back != lr:
        failures.append("at %s: finish stopped at %#x in %s, not %#x in divide"
                        % (where, back, gdb.newest_frame().name(), lr))
    steps += 1

gdb.execute("kill")
say("stepped to %d instructions of the routine; backtrace and finish tried at each" % steps)
for failure in failures:
    say("FAILED " + failure)
if steps < 10:
    say("FAILED too few instructions stepped (%d)" % steps)
    failures.append("too few")
gdb.execute("quit %d" % (1 if failures else 0))
