// Threads: many callers at once keep their own values and records; a worker
// thread's division is reported, to that thread; from the main thread the
// signal goes to the process and any thread that does not block it takes it.
#include <aeabi_ldiv0.h>

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "support.h"

namespace ldiv0_test {
namespace {

// Counts the records that are not the routine's, as they arrive on any thread.
std::atomic<int> delivered{0};
std::atomic<int> foreign{0};
pid_t own_pid;
uid_t own_euid;

void check_sigfpe(int, siginfo_t *info, void *)
{
    delivered.fetch_add(1);
    if (info->si_signo != SIGFPE || info->si_code != FPE_INTDIV || info->si_errno != 0 ||
        info->si_pid != own_pid || info->si_uid != own_euid)
        foreign.fetch_add(1);
}

class ManyCallersAtOnce : public testing::TestWithParam<bool> {};

TEST_P(ManyCallersAtOnce, KeepTheirValuesAndRecords)
{
    const bool handled = GetParam();
    const int threads = 8;
    const int calls = under_qemu_user() ? 500 : 5000;

    own_pid = getpid();
    own_euid = arriving_si_uid(geteuid());
    delivered = 0;
    foreign = 0;
    struct sigaction action, previous;
    memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    if (handled) {
        action.sa_sigaction = check_sigfpe;
        action.sa_flags = SA_SIGINFO;
    } else {
        action.sa_handler = SIG_IGN;
    }
    sigaction(SIGFPE, &action, &previous);

    std::atomic<int> wrong{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            while (!go.load()) {
            }
            for (int i = 0; i < calls; ++i) {
                // Thread number in the high half, call number in the low one:
                // a value that came back from another caller, or with its
                // halves mixed up, shows.
                const long long value =
                    static_cast<long long>((std::uint64_t(0x80000000u | t) << 32) | (0x5a000000u | i));
                if (__aeabi_ldiv0(value) != value)
                    wrong.fetch_add(1);
            }
        });
    go = true;
    for (std::thread &thread : pool)
        thread.join();
    sigaction(SIGFPE, &previous, nullptr);

    EXPECT_EQ(wrong.load(), 0) << "values that did not come back as they went";
    if (handled) {
        EXPECT_EQ(delivered.load(), threads * calls) << "reports lost";
        EXPECT_EQ(foreign.load(), 0) << "records that were not ours";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ManyCallersAtOnce, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "handler" : "ignored");
                         });

struct InWorker {
    pid_t tid = 0;
    long long back = 0;
    int errno_after = 0;
};

InWorker call_in_worker(long long value)
{
    InWorker seen;
    std::thread worker([&] {
        seen.tid = current_tid();
        errno = ERANGE;
        seen.back = __aeabi_ldiv0(value);
        seen.errno_after = errno;
    });
    worker.join();
    return seen;
}

TEST(WorkerThread, DivisionIsReportedToThatThread)
{
    SigfpeRecorder recorder;
    const InWorker seen = call_in_worker(0x1122334455667788);

    EXPECT_EQ(seen.back, 0x1122334455667788);
    ASSERT_EQ(recorder.count(), 1) << "the worker's division was not reported before it returned";
    EXPECT_EQ(recorder.last_tid(), seen.tid) << "taken by another thread";
    EXPECT_EQ(first_difference(recorder.last(), expected_record(), trusted_record_bytes()), -1);
    EXPECT_EQ(seen.errno_after, ERANGE) << "a report that arrived changed errno";
}

TEST(WorkerThread, IgnoredLeavesErrnoAsItWas)
{
    ScopedSigfpeDisposition ignore(SIG_IGN);
    const InWorker seen = call_in_worker(-2);
    EXPECT_EQ(seen.back, -2);
    EXPECT_EQ(seen.errno_after, ERANGE);
}

TEST(WorkerThread, BlockingWorkerKeepsItPendingForItself)
{
    SigfpeRecorder recorder;
    bool pending_here = false, pending_for_process = false;
    int waited = 0;
    siginfo_t got;
    memset(&got, 0xa5, sizeof got);
    std::thread worker([&] {
        ScopedSigfpeBlock block;
        EXPECT_EQ(__aeabi_ldiv0(9), 9);
        sigset_t pending;
        sigpending(&pending);  // the thread's own and the process's together
        pending_here = sigismember(&pending, SIGFPE);
        const sigset_t fpe = only_sigfpe();
        const struct timespec now = {0, 0};
        waited = sigtimedwait(&fpe, &got, &now);
    });
    worker.join();
    sigset_t pending;
    sigpending(&pending);
    pending_for_process = sigismember(&pending, SIGFPE);

    EXPECT_TRUE(pending_here);
    EXPECT_EQ(waited, SIGFPE);
    EXPECT_EQ(first_difference(got, expected_record(), trusted_record_bytes()), -1);
    EXPECT_FALSE(pending_for_process) << "a worker's report is the worker's, not the process's";
    EXPECT_EQ(recorder.count(), 0) << "a thread that does not block SIGFPE took the worker's report";
}

TEST(MainThread, ReportGoesToTheProcessAndAThreadThatDoesNotBlockTakesIt)
{
    if (under_qemu_user())
        GTEST_SKIP() << kQemuDiesOnBlockedSigfpe;

    SigfpeRecorder recorder;
    ScopedSigfpeBlock block;  // the helper starts with this mask and lifts it
    std::atomic<pid_t> helper_tid{0};
    std::atomic<bool> done{false};
    std::thread helper([&] {
        const sigset_t fpe = only_sigfpe();
        pthread_sigmask(SIG_UNBLOCK, &fpe, nullptr);
        helper_tid = current_tid();
        while (!done.load()) {
            struct timespec ms = {0, 1000000};
            nanosleep(&ms, nullptr);
        }
    });
    while (helper_tid.load() == 0) {
    }

    errno = ERANGE;
    EXPECT_EQ(__aeabi_ldiv0(77), 77);
    EXPECT_EQ(errno, ERANGE);
    const bool taken = recorder.wait_for_count(1);
    done = true;
    helper.join();

    ASSERT_TRUE(taken) << "no thread took the report";
    EXPECT_EQ(recorder.last_tid(), helper_tid.load());
    EXPECT_EQ(first_difference(recorder.last(), expected_record(), sizeof(siginfo_t)), -1);
}

}  // namespace
}  // namespace ldiv0_test
