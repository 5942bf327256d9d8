// SPDX-License-Identifier: 0BSD
// __aeabi_ldiv0: called by the run-time ABI's 64-bit division routines when
// the divisor is zero.
//
// Queues SIGFPE with code FPE_INTDIV, the sender's pid and effective uid, to
// the calling process, and returns `value` untouched if control comes back
// (SIGFPE ignored or blocked, or a handler that returns), with zero beside it
// where the division routines find the remainder.  At SIGFPE's default
// disposition the process ends here.
//
// Everything lives in this call's frame: no static data, no heap, no lock,
// so any number of threads may be in here at once.

#include <aeabi_ldiv0.h>

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "sigqueueinfo.h"

// No argument or result of the routine, nor of anything it calls, is
// floating point, so the object suits programs of either calling convention,
// soft-float (armel) and hard-float (armhf): it says so, as the EABI lets an
// object say, or a hard-float link refuses it.
#if defined(__arm__)
asm(".eabi_attribute Tag_ABI_VFP_args, 3");
#endif

// The run-time ABI's 64-bit division routines return the remainder beside
// the quotient, in r2:r3, and on a division by zero hand back whatever this
// routine leaves there: left alone, what its own calls left, stack addresses
// among them.  A remainder by zero is 0 instead, and tells nothing.
static inline void clear_remainder_registers()
{
#if defined(__arm__)
    asm volatile("mov r2, #0\n\tmov r3, #0" : : : "r2", "r3");
#endif
}

__attribute__((visibility("default")))
long long __aeabi_ldiv0(long long value)
{
    siginfo_t info;

    // Cleared over its whole size: a handler sees zero in every field we do
    // not set, whatever this stack held before.
    memset(&info, 0, sizeof info);
    info.si_signo = SIGFPE;
    info.si_pid = getpid();
    info.si_uid = geteuid();
    info.si_code = FPE_INTDIV;

    // A failure to queue has nobody to be reported to: the caller only wants
    // its quotient.
    sigqueueinfo(getpid(), &info);
    clear_remainder_registers();
    return value;
}
