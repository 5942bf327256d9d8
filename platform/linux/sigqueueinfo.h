// sigqueueinfo for Linux, whose C library does not offer one.
//
// Queues the signal named by info->si_signo, carrying *info as its
// information, to process `pid`.  Returns 0 once it is queued, or -1 with
// errno set.  *info is read during the call only.
//
// Internal linkage on purpose: the library must not put a symbol of this name
// into a user's program.  Kept out of line so that its bookkeeping (the pid,
// the caller's errno) does not cost the caller's frame registers it must save.

#ifndef AEABI_LDIV0_PLATFORM_SIGQUEUEINFO_H
#define AEABI_LDIV0_PLATFORM_SIGQUEUEINFO_H

#include <errno.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

__attribute__((noinline))
static int sigqueueinfo(pid_t pid, const siginfo_t *info)
{
    int caller_errno = errno;

    if (syscall(SYS_rt_sigqueueinfo, pid, info->si_signo, info) == 0)
        return 0;

    // Linux accepts a record with a positive si_code (a fault code such as
    // FPE_INTDIV) for a whole process only from the thread whose id is the
    // process id, and answers EPERM everywhere else.  Left there, a report
    // from any other thread of our own process would be lost; the kernel does
    // let a thread queue such a record to itself, so do that instead.
    if (errno != EPERM || pid != getpid())
        return -1;
    pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
    if (tid == pid)
        return -1;
    if (syscall(SYS_rt_tgsigqueueinfo, pid, tid, info->si_signo, info) != 0)
        return -1;

    // The report went through: the refusal on the way is no news to the caller.
    errno = caller_errno;
    return 0;
}

#endif
