// SPDX-License-Identifier: 0BSD
#include "support.h"

#include <errno.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace ldiv0_test {

// Builds the record that tests compare against, and installs, observes and undoes SIGFPE handling
// around a test. The scoped objects save the previous action or mask when constructed and put it
// back when destroyed, so nested ones must end in reverse order. The recorder's results live in
// file-wide variables that its handler fills from whichever thread takes the signal, so
// constructing a second recorder clears what the first has seen.
const char kQemuDiesOnBlockedSigfpe[] =
    "qemu-user 7.2 dies when a blocked SIGFPE becomes pending";
const char kQemuNoSeccomp[] =
    "qemu-user cannot install a seccomp filter inside the guest";
const char kQemuNoPtrace[] =
    "qemu-user does not let a guest trace another process's system calls";
const char kQemuDiesUnderTimerSignals[] =
    "qemu-user 7.2 sometimes dies under a timer signal while dividing";

// The process id is read afresh on each call, so a forked child that calls this expects its own
// id.
siginfo_t expected_record()
{
    static_assert(sizeof(siginfo_t) == ldiv0_record_bytes, "a record is 128 bytes");
    unsigned char bytes[ldiv0_record_bytes];
    ldiv0_expected_record(bytes, static_cast<uint32_t>(getpid()), geteuid());
    siginfo_t record;
    memcpy(&record, bytes, sizeof record);
    return record;
}

std::string record_difference(const siginfo_t &got, std::size_t length)
{
    const siginfo_t want = expected_record();
    const int at = ldiv0_first_difference(&got, &want, length);
    if (at < 0)
        return "";
    struct Field {
        const char *name;
        std::size_t offset;
        long long got;
        long long want;
    };
    const Field fields[] = {
        {"si_signo", offsetof(siginfo_t, si_signo), got.si_signo, want.si_signo},
        {"si_errno", offsetof(siginfo_t, si_errno), got.si_errno, want.si_errno},
        {"si_code", offsetof(siginfo_t, si_code), got.si_code, want.si_code},
        {"si_pid", offsetof(siginfo_t, si_pid), got.si_pid, want.si_pid},
        {"si_uid", offsetof(siginfo_t, si_uid), got.si_uid, want.si_uid},
    };
    // On x86-64 Linux si_pid covers bytes 16 to 19, so a difference at 18 is reported as si_pid
    // with both values. Byte 12 is padding there, matches no field and falls through to the byte
    // message.
    for (const Field &field : fields)
        if (static_cast<std::size_t>(at) >= field.offset && static_cast<std::size_t>(at) < field.offset + 4)
            return std::string(field.name) + " " + std::to_string(field.got) + ", expected " +
                   std::to_string(field.want);
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&got);
    return "byte " + std::to_string(at) + " of " + std::to_string(length) + " is " +
           std::to_string(bytes[at]) + ", expected 0";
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

__attribute__((noinline)) void scribble_stack()
{
    // Volatile keeps the compiler from dropping stores to an array that nobody reads.
    volatile unsigned char pattern[4096];
    for (std::size_t i = 0; i < sizeof pattern; ++i)
        pattern[i] = 0xa5;
}

namespace {

void set(int signal, struct sigaction &action, int flags, struct sigaction *previous, const sigset_t *blocked)
{
    if (blocked != nullptr)
        action.sa_mask = *blocked;
    else
        sigemptyset(&action.sa_mask);
    // Or-ing keeps the SA_SIGINFO that the three-argument overload has already set; plain
    // assignment would lose it.
    action.sa_flags |= flags;
    sigaction(signal, &action, previous);
}

}  // namespace

void set_action(int signal, void (*handler)(int, siginfo_t *, void *), int flags, struct sigaction *previous,
                const sigset_t *blocked)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO;
    set(signal, action, flags, previous, blocked);
}

void set_action(int signal, void (*handler)(int), int flags, struct sigaction *previous, const sigset_t *blocked)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    set(signal, action, flags, previous, blocked);
}

namespace {

std::atomic<int> recorded_count{0};
siginfo_t recorded_info;
std::atomic<pid_t> recorded_tid{0};

void record_sigfpe(int, siginfo_t *info, void *)
{
    // The count goes up last, so a reader that sees it rise finds the record and thread id already
    // written.
    memcpy(&recorded_info, info, sizeof recorded_info);
    recorded_tid.store(static_cast<pid_t>(syscall(SYS_gettid)));
    recorded_count.fetch_add(1);
}

}  // namespace

SigfpeRecorder::SigfpeRecorder()
{
    // Clearing comes before installing the handler; the other way round, a SIGFPE arriving in
    // between would be wiped out.
    recorded_count.store(0);
    recorded_tid.store(0);
    memset(&recorded_info, 0, sizeof recorded_info);
    set_action(SIGFPE, record_sigfpe, 0, &previous_);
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
    // At most 1000 sleeps of 1 ms. A signal can cut a sleep short, which merely brings the next
    // check forward.
    for (int i = 0; i < 1000 && count() < n; ++i) {
        struct timespec ms = {0, 1000000};
        nanosleep(&ms, nullptr);
    }
    return count() >= n;
}

ScopedSigfpeDisposition::ScopedSigfpeDisposition(void (*disposition)(int))
{
    set_action(SIGFPE, disposition, 0, &previous_);
}

ScopedSigfpeDisposition::~ScopedSigfpeDisposition()
{
    sigaction(SIGFPE, &previous_, nullptr);
}

ScopedSigfpeBlock::ScopedSigfpeBlock()
{
    const sigset_t fpe = only_sigfpe();
    pthread_sigmask(SIG_BLOCK, &fpe, &previous_);
}

ScopedSigfpeBlock::~ScopedSigfpeBlock()
{
    // Restoring the whole mask leaves SIGFPE blocked if it was blocked before. Masks belong to a
    // thread, so destruction must happen on the constructing thread.
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void no_core_dumps()
{
    // The hard limit drops to zero too, so an unprivileged process cannot raise it again.
    struct rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

std::string hex(std::uint64_t value)
{
    // The text needs 19 bytes: "0x", 16 digits and the terminator. 255 gives 0x00000000000000ff.
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace ldiv0_test
