// SPDX-License-Identifier: 0BSD
// sigqueueinfo for Linux, whose C library does not offer one: for the
// build machine's stand-in of the routine (on ARM the routine makes the
// same calls itself, in ARM code).
//
// Queues the signal named by info->si_signo, carrying *info as its
// information, to process `pid` (the caller's own), or failing that to the
// calling thread.  Returns 0 once it is queued, or -1 with errno set by the
// last refusal.  *info is read during the call only.
//
// Internal linkage on purpose: the library must not put a symbol of this name
// into a user's program.

#ifndef AEABI_LDIV0_PLATFORM_SIGQUEUEINFO_H
#define AEABI_LDIV0_PLATFORM_SIGQUEUEINFO_H

#include <errno.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

static inline int sigqueueinfo(pid_t pid, const siginfo_t *info)
{
    int caller_errno = errno;

    if (syscall(SYS_rt_sigqueueinfo, pid, info->si_signo, info) == 0)
        return 0;

    // Refused.  Linux accepts a record with a positive si_code (a fault code
    // such as FPE_INTDIV) for a whole process only from the thread whose id
    // is the process id, and answers EPERM to every other; a sandbox may
    // refuse the call outright, with EPERM or ENOSYS.  Whatever the reason,
    // the kernel still lets a thread queue such a record to itself, so that
    // is where the report goes.
    //
    // The signal is delivered the moment that call returns, before anything
    // here could tidy up: so the caller's errno is back in place first, for a
    // handler that reads it, one that leaves by siglongjmp, and the caller.
    // If this queue fails too, errno is what it says.
    pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
    errno = caller_errno;
    return static_cast<int>(syscall(SYS_rt_tgsigqueueinfo, pid, tid, info->si_signo, info));
}

#endif
