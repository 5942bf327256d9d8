// SPDX-License-Identifier: 0BSD
// What a division by zero does in PID 1, the init of a PID namespace (a
// container's entry point, a system's init).
#ifndef AEABI_LDIV0_TESTS_AS_PID1_H
#define AEABI_LDIV0_TESTS_AS_PID1_H

namespace ldiv0_test {

// Checks, in a process that must be PID 1, that Linux discards a signal init
// sends itself while it is at its default disposition: a division by zero
// with SIGFPE at SIG_DFL comes back with its value, as do raise and kill;
// and that a handler, once installed, runs with the routine's record.
// Prints a line for each check that fails and a summary line; returns how
// many failed.
int check_as_pid1();

}  // namespace ldiv0_test

#endif
