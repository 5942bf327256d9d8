// SPDX-License-Identifier: 0BSD
// The least that the routine's report can cost, for the benchmarks: its
// platform work written out inline (clear a record, getpid, geteuid, the
// queuing call, and after a refusal, as from a thread other than the main
// one, gettid and the queue to the thread), with the system calls made as
// the routine makes them: on ARM by `svc` itself, elsewhere (where the
// routine is the tests' stand-in) through the C library.
#ifndef AEABI_LDIV0_TESTS_FLOOR_H
#define AEABI_LDIV0_TESTS_FLOOR_H

#include <signal.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "system_call.h"

namespace ldiv0_test {

#if defined(__arm__)
const long kGeteuid = SYS_geteuid32;
#else
inline long system_call(long number, long a = 0, long b = 0, long c = 0, long d = 0)
{
    return syscall(number, a, b, c, d);
}
const long kGeteuid = SYS_geteuid;
#endif

// The report, into `info`, which the caller keeps the compiler from dropping.
inline void report_floor(siginfo_t &info)
{
    memset(&info, 0, sizeof info);
    info.si_signo = SIGFPE;
    info.si_pid = static_cast<pid_t>(system_call(SYS_getpid));
    info.si_uid = static_cast<uid_t>(system_call(kGeteuid));
    info.si_code = FPE_INTDIV;
    const long record = reinterpret_cast<long>(&info);
    if (system_call(SYS_rt_sigqueueinfo, info.si_pid, SIGFPE, record) != 0)
        system_call(SYS_rt_tgsigqueueinfo, info.si_pid, system_call(SYS_gettid), SIGFPE, record);
}

}  // namespace ldiv0_test

#endif
