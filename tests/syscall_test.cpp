// One call from the main thread makes getpid, geteuid, getpid and the queuing
// call, in that order, and no other system call: watched through ptrace.
#include <aeabi_ldiv0.h>

#include <signal.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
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

// The system calls the child makes between its two markers.
std::vector<std::string> trace_one_call()
{
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGFPE, SIG_IGN);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        marker();
        __aeabi_ldiv0(5);
        marker();
        _exit(0);
    }
    std::vector<std::string> calls;
    int status;
    waitpid(child, &status, 0);  // the SIGSTOP
    ptrace(PTRACE_SETOPTIONS, child, nullptr,
           reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int markers = 0;
    int deliver = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void *>(static_cast<long>(deliver)));
        deliver = 0;
        if (waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status))
            break;
        if (!WIFSTOPPED(status))
            continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);  // pass the signal on, as without a tracer
            continue;
        }
        struct __ptrace_syscall_info info;
        if (ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void *>(sizeof info), &info) <= 0)
            continue;
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        const long nr = static_cast<long>(info.entry.nr);
        if (nr == SYS_getppid) {
            ++markers;
        } else if (markers == 1) {
            calls.push_back(name_of(nr));
        }
    }
    return calls;
}

TEST(SystemCalls, OneCallFromTheMainThreadMakesTheFourInOrder)
{
    if (under_qemu_user())
        GTEST_SKIP() << kQemuNoPtrace;
#ifdef SYS_geteuid32
    const std::string geteuid_call = "geteuid32";
#else
    const std::string geteuid_call = "geteuid";
#endif
    const std::vector<std::string> want = {"getpid", geteuid_call, "getpid", "rt_sigqueueinfo"};
    EXPECT_EQ(trace_one_call(), want);
}

}  // namespace
}  // namespace ldiv0_test
