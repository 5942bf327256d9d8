// SPDX-License-Identifier: 0BSD
// A fork inside the call, from the handler of another signal (_Fork is
// async-signal-safe): whatever point of the call it lands on, no record ever
// names another process.  A child that forked before the routine read the
// pid reports as itself; one that forked after it reports nothing (its queue
// is refused: the record is its parent's); the parent's report is untouched.
#include <aeabi_ldiv0.h>

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "support.h"

namespace ldiv0_test {
namespace {

volatile sig_atomic_t in_call;
// In the parent, the child the timer forked (0: none yet); -1 in that child.
volatile sig_atomic_t forked;
// Records this process was handed, and of those, how many named another.
volatile sig_atomic_t records;
volatile sig_atomic_t foreign_records;

void on_sigfpe(int, siginfo_t *info, void *)
{
    records = records + 1;
    if (info->si_pid != getpid())
        foreign_records = foreign_records + 1;
}

void on_sigalrm(int)
{
    if (!in_call || forked != 0)
        return;
    const int caller_errno = errno;
    const pid_t child = _Fork();
    if (child == 0) {
        // What the parent was handed before the fork is not the child's.
        records = 0;
        foreign_records = 0;
        forked = -1;
    } else if (child > 0) {
        forked = child;
    }
    errno = caller_errno;
}

// A forked child's exit status: bit 0, it was handed a record; bit 1, one
// that named another process.
int child_status() { return (records > 0 ? 1 : 0) | (foreign_records > 0 ? 2 : 0); }

struct Counts {
    int forks = 0;
    int reported = 0;
    int not_reported = 0;
    int named_another = 0;
    int lost = 0;  // children that did not exit as above
};

TEST(Fork, InsideTheCallNoRecordNamesAnotherProcess)
{
    if (ldiv0_under_qemu_user())
        GTEST_SKIP() << kQemuDiesUnderTimerSignals;
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer defers signal handlers to a point of its own, outside the call";
#endif
    const int kForks = 400;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);

    // SIGALRM waits while a SIGFPE handler runs: a fork there would hand the
    // child a record delivered to its parent before the fork.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    struct sigaction previous_fpe;
    set_action(SIGFPE, on_sigfpe, 0, &previous_fpe, &alarm);
    struct sigaction previous_alrm;
    set_action(SIGALRM, on_sigalrm, SA_RESTART, &previous_alrm);

    const struct itimerval every = {{0, 300}, {0, 300}};
    setitimer(ITIMER_REAL, &every, nullptr);
    Counts counts;
    int calls = 0;
    int parent_records_wanted = 0;
    records = 0;
    foreign_records = 0;
    forked = 0;
    while (counts.forks < kForks && std::chrono::steady_clock::now() < deadline) {
        in_call = 1;
        __aeabi_ldiv0(0x0123456789abcdef);
        in_call = 0;
        ++calls;
        if (forked == -1)
            _exit(child_status());
        ++parent_records_wanted;
        if (forked > 0) {
            const pid_t child = forked;
            int status = 0;
            waitpid(child, &status, 0);
            forked = 0;
            ++counts.forks;
            if (!WIFEXITED(status) || WEXITSTATUS(status) > 3)
                ++counts.lost;
            else if (WEXITSTATUS(status) & 2)
                ++counts.named_another;
            else if (WEXITSTATUS(status) & 1)
                ++counts.reported;
            else
                ++counts.not_reported;
        }
    }
    const struct itimerval off = {};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous_alrm, nullptr);
    sigaction(SIGFPE, &previous_fpe, nullptr);

    printf("figure: fork inside the call: %d forks in %d calls; children reported as "
           "themselves %d, reported nothing %d, handed a record naming another process %d; "
           "the parent handed %d records of %d, %d naming another process\n",
           counts.forks, calls, counts.reported, counts.not_reported, counts.named_another,
           static_cast<int>(records), parent_records_wanted, static_cast<int>(foreign_records));
    EXPECT_GE(counts.forks, 100) << "too few forks landed inside a call to show anything";
    EXPECT_EQ(counts.named_another, 0) << "a child was handed a record naming another process";
    EXPECT_EQ(counts.lost, 0) << "a child did not exit as it should";
    EXPECT_EQ(foreign_records, 0) << "the parent was handed a record naming another process";
    EXPECT_EQ(records, parent_records_wanted) << "the parent lost reports";
}

}  // namespace
}  // namespace ldiv0_test
