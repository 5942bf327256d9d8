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
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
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

// What many callers at once saw.
struct Outcome {
    int wrong;      // values that did not come back as they went
    int delivered;  // handler runs
    int foreign;    // records that were not the routine's
};

// `threads` threads call `calls` times each, all at once, with SIGFPE ignored
// or handled by check_sigfpe; and again, `rounds` times in all, by the same
// threads.  Between rounds, while they wait, `between` runs on this thread.
Outcome call_at_once(int threads, int calls, bool handled, int rounds = 1,
                     const std::function<void()> &between = [] {})
{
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
    std::atomic<int> started{0};   // rounds let go
    std::atomic<int> finished{0};  // threads' rounds done
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int round = 0; round < rounds; ++round) {
                while (started.load() <= round)
                    std::this_thread::yield();  // one CPU may have to run us all
                for (int i = 0; i < calls; ++i) {
                    // Thread number in the high half, call number in the low
                    // one: a value that came back from another caller, or with
                    // its halves mixed up, shows.
                    const long long value = static_cast<long long>(
                        (std::uint64_t(0x80000000u | t) << 32) | (0x5a000000u | i));
                    if (__aeabi_ldiv0(value) != value)
                        wrong.fetch_add(1);
                }
                finished.fetch_add(1);
            }
        });
    for (int round = 0; round < rounds; ++round) {
        if (round > 0)
            between();
        started.store(round + 1);
        while (finished.load() < threads * (round + 1))
            std::this_thread::yield();
    }
    for (std::thread &thread : pool)
        thread.join();
    sigaction(SIGFPE, &previous, nullptr);
    return {wrong.load(), delivered.load(), foreign.load()};
}

void expect_all_kept(const Outcome &seen, int calls_in_all, bool handled)
{
    EXPECT_EQ(seen.wrong, 0) << "values that did not come back as they went";
    if (handled) {
        EXPECT_EQ(seen.delivered, calls_in_all) << "reports lost";
        EXPECT_EQ(seen.foreign, 0) << "records that were not ours";
    }
}

class ManyCallersAtOnce : public testing::TestWithParam<bool> {};

TEST_P(ManyCallersAtOnce, KeepTheirValuesAndRecords)
{
    const int threads = 8;
    const int calls = under_qemu_user() ? 500 : 5000;
    expect_all_kept(call_at_once(threads, calls, GetParam()), threads * calls, GetParam());
}

// The peak resident set so far, in KiB, or -1 where it cannot be read.
long peak_resident_kib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Sixteen threads calling for a long while: nothing lost, altered or
// crashed, and no memory kept from one call to the next.  The same threads
// make the same calls twice: the first round pays once and for all for what
// the threads need (and for what qemu or a sanitizer keeps per thread or per
// piece of code); memory kept per call would grow the peak resident set in
// the second round as much as in the first.
class Stress : public testing::TestWithParam<bool> {};

TEST_P(Stress, SixteenThreadsLoseNothingAndMemoryStaysFlat)
{
    const bool handled = GetParam();
    const int threads = 16;
#if defined(__arm__)
    const int calls = 2000;  // ARM runs emulated here, up to a thousand times slower
#else
    const int calls = 100000;
#endif
    // Room for the kernel's lazy accounting of the threads' pages (and for
    // qemu-user's own bookkeeping); 32 bytes kept per call would be 1 MiB on
    // ARM, 50 MiB here.  (heap.none sees any allocation at all.)
    const long kFlatKib = 1024;

    if (peak_resident_kib() < 0)
        GTEST_SKIP() << "no /proc/self/status to read the peak resident set from";
    long after_first = 0;
    const Outcome seen = call_at_once(threads, calls, handled, 2,
                                      [&] { after_first = peak_resident_kib(); });
    const long after_second = peak_resident_kib();

    expect_all_kept(seen, 2 * threads * calls, handled);
    std::printf("%d threads x %d calls, twice: peak resident %ld KiB after the first round, "
                "%ld KiB after the second\n",
                threads, calls, after_first, after_second);
    EXPECT_LE(after_second - after_first, kFlatKib)
        << "the peak resident set grew by " << after_second - after_first << " KiB";
}

INSTANTIATE_TEST_SUITE_P(Table, Stress, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "handler" : "ignored");
                         });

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
