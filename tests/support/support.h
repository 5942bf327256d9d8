// SPDX-License-Identifier: 0BSD
// What the tests share: the record the routine promises, a recorder for the
// SIGFPE it raises, children that are meant to die, and the emulator's known
// limits.
#ifndef AEABI_LDIV0_TESTS_SUPPORT_H
#define AEABI_LDIV0_TESTS_SUPPORT_H

#include <signal.h>
#include <sys/types.h>

// What the routine promises a handler, and how much of a record to trust
// where the program runs (ldiv0_trusted_bytes(), ldiv0_under_qemu_user()):
// the plain C that every test program shares.
#include "record.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ldiv0_test {

// The reasons a test gives for skipping itself when qemu-user is in the way.
extern const char kQemuDiesOnBlockedSigfpe[];
extern const char kQemuNoSeccomp[];
extern const char kQemuNoPtrace[];
extern const char kQemuDiesUnderTimerSignals[];

// How many calls a loop that wants `calls` on the build machine makes here.
// ARM code is run emulated here (qemu-user, or a whole machine under
// qemu-system), where each call takes many times longer: a fiftieth of the
// calls keeps a test within its time and still loads every thread.
constexpr int calls_here(int calls)
{
#if defined(__arm__)
    return calls / 50 > 0 ? calls / 50 : 1;
#else
    return calls;
#endif
}

// The record a handler or sigtimedwait is handed: zero but for si_signo,
// si_code, si_pid and si_uid, which are what the routine put there.
siginfo_t expected_record();

// Empty when the first `length` bytes of `got` are expected_record()'s;
// otherwise which field (or byte) differs, and how.
std::string record_difference(const siginfo_t &got, std::size_t length);

pid_t current_tid();

// A signal set holding SIGFPE alone.
sigset_t only_sigfpe();

// Leaves a pattern in the stack below the caller, where the next call's frame
// will lie, so that a record that is not cleared shows.
void scribble_stack();

// `signal`'s action from now on: a SA_SIGINFO handler, or a disposition
// (SIG_IGN, SIG_DFL) or a plain handler; with `flags` besides (SA_NODEFER,
// SA_ONSTACK, SA_RESTART) and `blocked`, if given, held off while it runs.
// The action it replaces goes to `previous` if given.
void set_action(int signal, void (*handler)(int, siginfo_t *, void *), int flags = 0,
                struct sigaction *previous = nullptr, const sigset_t *blocked = nullptr);
void set_action(int signal, void (*handler)(int), int flags = 0, struct sigaction *previous = nullptr,
                const sigset_t *blocked = nullptr);

// While alive, SIGFPE runs a SA_SIGINFO handler that keeps the last record,
// the thread that took it, and a count.  Restores the previous action after.
class SigfpeRecorder {
  public:
    SigfpeRecorder();
    ~SigfpeRecorder();
    SigfpeRecorder(const SigfpeRecorder &) = delete;
    SigfpeRecorder &operator=(const SigfpeRecorder &) = delete;

    int count() const;
    siginfo_t last() const;
    pid_t last_tid() const;
    // Waits up to a second for count() to reach n; the routine does not
    // promise that delivery happens before it returns.
    bool wait_for_count(int n) const;

  private:
    struct sigaction previous_;
};

// While alive, SIGFPE has the given disposition (SIG_IGN or SIG_DFL).
class ScopedSigfpeDisposition {
  public:
    explicit ScopedSigfpeDisposition(void (*disposition)(int));
    ~ScopedSigfpeDisposition();
    ScopedSigfpeDisposition(const ScopedSigfpeDisposition &) = delete;
    ScopedSigfpeDisposition &operator=(const ScopedSigfpeDisposition &) = delete;

  private:
    struct sigaction previous_;
};

// While alive, the calling thread blocks SIGFPE.
class ScopedSigfpeBlock {
  public:
    ScopedSigfpeBlock();
    ~ScopedSigfpeBlock();
    ScopedSigfpeBlock(const ScopedSigfpeBlock &) = delete;
    ScopedSigfpeBlock &operator=(const ScopedSigfpeBlock &) = delete;

  private:
    sigset_t previous_;
};

// For children that are meant to die by a signal: no core file (qemu-user
// would otherwise drop one).
void no_core_dumps();

// What a seccomp filter refuses of the routine's system calls, and with
// which errno: the queue to the process (rt_sigqueueinfo), both queues (and
// rt_tgsigqueueinfo), or one of the ids the record names (getpid; geteuid,
// geteuid32 on ARM).  EPERM is what Linux itself answers a thread that may
// not queue to the process; ENOSYS is what many sandboxes answer for a call
// they filter.
struct Refusal {
    enum What { kProcessQueue, kBothQueues, kPid, kUid };
    const char *name;  // names the test cases, and the launcher's argument
    What what;
    int error;
    // Only a refused queue to the process leaves the routine a road: the
    // queue to the calling thread.  Otherwise nothing is delivered, and
    // errno says why.
    bool reaches_the_thread() const { return what == kProcessQueue; }
    // The build machine's stand-in reads the ids through the C library,
    // which does not say when they are refused.
    bool only_on_arm() const { return what == kPid || what == kUid; }
};
extern const Refusal kRefusals[];
extern const std::size_t kRefusalCount;
// The one of kRefusals with that name, or null.
const Refusal *refusal_named(const char *name);

// Refuses as `refusal` says in this process from now on.  Returns false with
// errno set if the filter cannot be set.  (seccomp.cpp, which the launcher
// built for the build machine shares.)
bool refuse_signal_queuing(const Refusal &refusal);

// "0x0123456789abcdef", for messages.
std::string hex(std::uint64_t value);

}  // namespace ldiv0_test

#endif
