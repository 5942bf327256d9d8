// SPDX-License-Identifier: 0BSD
// One call from the main thread makes getpid, geteuid and the queuing call,
// in that order, and no other system call (one pid serves the record and the
// queue); from a worker, the refused
// queue is followed by one to the thread itself.  Watched through ptrace.
#include <aeabi_ldiv0.h>

#include <signal.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support.h"

namespace ldiv0_test {
namespace {

// Marks where the call starts and ends in the trace; nothing else in the
// child makes it.
long marker() { return syscall(SYS_getppid); }

std::string name_of(long nr)
{
    switch (nr) {
    case SYS_getpid: return "getpid";
#ifdef SYS_geteuid32
    case SYS_geteuid32: return "geteuid32";
#endif
    case SYS_geteuid: return "geteuid";
    case SYS_rt_sigqueueinfo: return "rt_sigqueueinfo";
    case SYS_rt_tgsigqueueinfo: return "rt_tgsigqueueinfo";
    case SYS_gettid: return "gettid";
    default: return "syscall " + std::to_string(nr);
    }
}

void marked_call()
{
    marker();
    __aeabi_ldiv0(5);
    marker();
}

// The system calls that the thread making the markers makes between them, in
// a child that calls from its main thread or from a worker.
std::vector<std::string> trace_one_call(bool from_worker)
{
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGFPE, SIG_IGN);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        if (from_worker) {
            std::thread worker(marked_call);
            worker.join();
        } else {
            marked_call();
        }
        _exit(0);
    }
    int status;
    waitpid(child, &status, 0);  // the SIGSTOP
    ptrace(PTRACE_SETOPTIONS, child, nullptr,
           reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL |
                                    PTRACE_O_TRACECLONE));
    ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);

    std::vector<std::string> calls;
    pid_t marking = 0;
    int markers = 0;
    for (;;) {
        const pid_t tid = waitpid(-1, &status, __WALL);
        if (tid < 0 || (tid == child && (WIFEXITED(status) || WIFSIGNALED(status))))
            break;
        if (!WIFSTOPPED(status))
            continue;
        long deliver = 0;
        const int sig = WSTOPSIG(status);
        if (sig == (SIGTRAP | 0x80)) {
            struct __ptrace_syscall_info info;
            if (ptrace(PTRACE_GET_SYSCALL_INFO, tid, reinterpret_cast<void *>(sizeof info), &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_ENTRY) {
                const long nr = static_cast<long>(info.entry.nr);
                if (nr == SYS_getppid && (marking == 0 || marking == tid)) {
                    marking = tid;
                    ++markers;
                } else if (markers == 1 && tid == marking) {
                    calls.push_back(name_of(nr));
                }
            }
        } else if (sig != SIGTRAP && sig != SIGSTOP) {
            // A signal for the child (the SIGFPE): pass it on, as without a
            // tracer.  SIGTRAP is the clone event, SIGSTOP a new thread's
            // first stop.
            deliver = sig;
        }
        ptrace(PTRACE_SYSCALL, tid, nullptr, reinterpret_cast<void *>(deliver));
    }
    return calls;
}

#ifdef SYS_geteuid32
const char kGeteuid[] = "geteuid32";
#else
const char kGeteuid[] = "geteuid";
#endif

TEST(SystemCalls, OneCallFromTheMainThreadMakesTheThreeInOrder)
{
    if (ldiv0_under_qemu_user())
        GTEST_SKIP() << kQemuNoPtrace;
    const std::vector<std::string> want = {"getpid", kGeteuid, "rt_sigqueueinfo"};
    EXPECT_EQ(trace_one_call(false), want);
}

TEST(SystemCalls, FromAWorkerTheRefusedQueueGoesToTheThreadItself)
{
    if (ldiv0_under_qemu_user())
        GTEST_SKIP() << kQemuNoPtrace;
    const std::vector<std::string> want = {"getpid", kGeteuid, "rt_sigqueueinfo",
                                           "gettid", "rt_tgsigqueueinfo"};
    EXPECT_EQ(trace_one_call(true), want);
}

}  // namespace
}  // namespace ldiv0_test
