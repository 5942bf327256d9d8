/*
 * Gives the tests an expected SIGFPE record, a handler that records what arrives, scoped changes
 * to the signal's action and mask, and a seccomp filter that makes queuing fail. The handler
 * writes to file-level state, so a process has one record and one count, and constructing a
 * SigfpeRecorder clears both. The scoped classes save what they replace and put it back on
 * destruction, so nested ones must end in reverse order.
 */
#include "support.h"

#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

namespace ldiv0_test {

const char kQemuDiesOnBlockedSigfpe[] =
    "qemu-user 7.2 dies when a blocked SIGFPE becomes pending";
const char kQemuNoSeccomp[] =
    "qemu-user cannot install a seccomp filter inside the guest";
const char kQemuNoPtrace[] =
    "qemu-user does not let a guest trace another process's system calls";

// On 32-bit ARM si_value starts at byte 20 and takes 4, which gives 24.
const std::size_t kBytesUpToSiValue = offsetof(siginfo_t, si_value) + sizeof(sigval);

bool under_qemu_user()
{
    // qemu-user's own name is what the kernel knows this process by.
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // If the file cannot be read, name stays empty and the answer is false.
    return name.rfind("qemu-", 0) == 0;
}

uid_t arriving_si_uid(uid_t effective)
{
    // Only the variable's presence counts: set to an empty string it still selects uid 0.
    return getenv("AEABI_LDIV0_TEST_ON_64BIT_KERNEL") != nullptr ? 0 : effective;
}

siginfo_t expected_record()
{
    siginfo_t record;
    // Records are compared byte by byte, so padding and unused fields must be zero too.
    memset(&record, 0, sizeof record);
    record.si_signo = SIGFPE;
    record.si_code = FPE_INTDIV;
    record.si_pid = getpid();
    record.si_uid = arriving_si_uid(geteuid());
    return record;
}

std::size_t trusted_record_bytes()
{
    if (under_qemu_user())
        return kBytesUpToSiValue;
    return sizeof(siginfo_t);
}

int first_difference(const siginfo_t &a, const siginfo_t &b, std::size_t length)
{
    const unsigned char *x = reinterpret_cast<const unsigned char *>(&a);
    const unsigned char *y = reinterpret_cast<const unsigned char *>(&b);
    for (std::size_t i = 0; i < length; ++i)
        if (x[i] != y[i])
            return static_cast<int>(i);
    return -1;
}

pid_t current_tid()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

sigset_t only_sigfpe()
{
    sigset_t fpe;
    sigemptyset(&fpe);
    sigaddset(&fpe, SIGFPE);
    return fpe;
}

// noinline gives the array a frame of its own and volatile keeps the stores. The 0xa5 bytes stay
// behind on the stack, so a function called next that leaves part of a local unset is likely to
// show them instead of zeros.
__attribute__((noinline)) void scribble_stack()
{
    volatile unsigned char pattern[4096];
    for (std::size_t i = 0; i < sizeof pattern; ++i)
        pattern[i] = 0xa5;
}

namespace {

std::atomic<int> recorded_count{0};
siginfo_t recorded_info;
std::atomic<pid_t> recorded_tid{0};

void record_sigfpe(int, siginfo_t *info, void *)
{
    memcpy(&recorded_info, info, sizeof recorded_info);
    recorded_tid.store(static_cast<pid_t>(syscall(SYS_gettid)));
    // Counted last: a thread that sees the new count also sees the record and the tid stored
    // before it.
    recorded_count.fetch_add(1);
}

}  // namespace

SigfpeRecorder::SigfpeRecorder()
{
    // Cleared before the handler goes in, or a signal arriving early would be wiped out.
    recorded_count.store(0);
    recorded_tid.store(0);
    memset(&recorded_info, 0, sizeof recorded_info);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = record_sigfpe;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous_);
}

SigfpeRecorder::~SigfpeRecorder()
{
    sigaction(SIGFPE, &previous_, nullptr);
}

int SigfpeRecorder::count() const { return recorded_count.load(); }
siginfo_t SigfpeRecorder::last() const { return recorded_info; }
pid_t SigfpeRecorder::last_tid() const { return recorded_tid.load(); }

bool SigfpeRecorder::wait_for_count(int n) const
{
    // Up to 1000 sleeps of 1 ms. A sleep cut short by the handler just leads to an earlier look at
    // the count.
    for (int i = 0; i < 1000 && count() < n; ++i) {
        struct timespec ms = {0, 1000000};
        nanosleep(&ms, nullptr);
    }
    return count() >= n;
}

ScopedSigfpeDisposition::ScopedSigfpeDisposition(void (*disposition)(int))
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = disposition;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous_);
}

ScopedSigfpeDisposition::~ScopedSigfpeDisposition()
{
    sigaction(SIGFPE, &previous_, nullptr);
}

ScopedSigfpeBlock::ScopedSigfpeBlock()
{
    const sigset_t fpe = only_sigfpe();
    // Changes the calling thread's mask only; threads it starts meanwhile inherit the block.
    pthread_sigmask(SIG_BLOCK, &fpe, &previous_);
}

ScopedSigfpeBlock::~ScopedSigfpeBlock()
{
    // Restores the whole mask, so an outer block stays in force. If this unblocks a pending
    // SIGFPE, it is delivered here, under the action then installed.
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void no_core_dumps()
{
    struct rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

bool refuse_signal_queuing()
{
#if defined(__x86_64__)
    const unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const unsigned arch = AUDIT_ARCH_AARCH64;
#elif defined(__arm__)
    const unsigned arch = AUDIT_ARCH_ARM;
#elif defined(__i386__)
    const unsigned arch = AUDIT_ARCH_I386;
#endif
    const unsigned refuse = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
    // Jump offsets count from the next instruction: a match on the first queuing call skips 2 and
    // on the second skips 1, both landing on the refusal, while other numbers fall through to
    // ALLOW. The architecture is checked first because call numbers differ between architectures.
    struct sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rt_sigqueueinfo, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rt_tgsigqueueinfo, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, refuse),
    };
    struct sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]),
                                program};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

std::string hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace ldiv0_test
