// SPDX-License-Identifier: 0BSD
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
#include <string>
#include <thread>
#include <vector>

#include "support.h"

namespace ldiv0_test {
namespace {

// Counts the records that are not the routine's, as they arrive on any thread.
std::atomic<int> delivered{0};
std::atomic<int> foreign{0};
siginfo_t expected;
std::size_t compared;

void check_sigfpe(int, siginfo_t *info, void *)
{
    delivered.fetch_add(1);
    if (ldiv0_first_difference(info, &expected, compared) >= 0)
        foreign.fetch_add(1);
}

// The resident set now, in KiB, or -1 where it cannot be read.  From the
// kernel's walk of the page tables (smaps_rollup): the counters behind VmRSS
// and VmHWM are kept per thread and folded into the process's now and then
// (Linux 6.1), so a read can miss megabytes that the threads touched.
long resident_kib()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line))
        if (line.rfind("Rss:", 0) == 0)
            return std::stol(line.substr(4));
    return -1;
}

// What many callers at once saw.
struct Outcome {
    int wrong;          // values that did not come back as they went
    int delivered;      // handler runs
    int foreign;        // records that were not the routine's
    long resident[2];   // the resident set after each round, KiB
};

// `threads` threads call `calls` times each, all at once, with SIGFPE ignored
// or handled by check_sigfpe; and again, by the same threads.  After each
// round, while they wait, the resident set is read.
Outcome call_at_once_twice(int threads, int calls, bool handled)
{
    const int rounds = 2;
    long resident[rounds] = {};
    expected = expected_record();
    compared = ldiv0_trusted_bytes();
    delivered = 0;
    foreign = 0;
    struct sigaction previous;
    if (handled)
        set_action(SIGFPE, check_sigfpe, 0, &previous);
    else
        set_action(SIGFPE, SIG_IGN, 0, &previous);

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
            while (started.load() <= rounds)
                std::this_thread::yield();  // alive until the last round is measured
        });
    for (int round = 0; round < rounds; ++round) {
        started.store(round + 1);
        while (finished.load() < threads * (round + 1))
            std::this_thread::yield();
        resident[round] = resident_kib();
    }
    started.store(rounds + 1);  // let them end
    for (std::thread &thread : pool)
        thread.join();
    sigaction(SIGFPE, &previous, nullptr);
    return {wrong.load(), delivered.load(), foreign.load(), {resident[0], resident[1]}};
}

// Many threads calling at once, for a long while: nothing lost, altered or
// crashed, and no memory kept from one call to the next.  The same threads
// make the same calls twice and wait, alive, after each round: the first
// round pays once and for all for what the threads need (and for what qemu or
// a sanitizer keeps per thread or per piece of code); memory kept per call
// would grow the resident set in the second round as much as in the first.
struct Load {
    int threads;
    int calls;  // per thread and round, on the build machine
    bool handled;
};

// For GoogleTest, which would otherwise print the bytes, padding and all.
void PrintTo(const Load &load, std::ostream *out)
{
    *out << load.threads << " threads x " << load.calls << " calls, SIGFPE "
         << (load.handled ? "handled" : "ignored");
}

class Stress : public testing::TestWithParam<Load> {};

TEST_P(Stress, NothingLostAndMemoryStaysFlat)
{
    const Load load = GetParam();
    const int calls = calls_here(load.calls);
    // Room for what the kernel and qemu-user do on their own (page tables,
    // qemu's translated code); 32 bytes kept per call would be 1 MiB on
    // ARM, 50 MiB here.  (heap.none sees any allocation at all.)
    const long kFlatKib = 1024;

    if (resident_kib() < 0)
        GTEST_SKIP() << "no /proc/self/smaps_rollup to read the resident set from";
    const Outcome seen = call_at_once_twice(load.threads, calls, load.handled);
    const long after_first = seen.resident[0], after_second = seen.resident[1];

    EXPECT_EQ(seen.wrong, 0) << "values that did not come back as they went";
    if (load.handled) {
        EXPECT_EQ(seen.delivered, 2 * load.threads * calls) << "reports lost";
        EXPECT_EQ(seen.foreign, 0) << "records that were not ours";
    }
    std::printf("figure: stress %d threads x %d calls, twice, SIGFPE %s: resident %ld KiB "
                "after the first round, %ld KiB after the second\n",
                load.threads, calls, load.handled ? "handled" : "ignored", after_first,
                after_second);
    EXPECT_LE(after_second - after_first, kFlatKib)
        << "the resident set grew by " << after_second - after_first << " KiB";
}

INSTANTIATE_TEST_SUITE_P(EachLoad, Stress,
                         testing::Values(Load{8, 25000, false}, Load{8, 25000, true},
                                         Load{16, 100000, false}, Load{16, 100000, true}),
                         [](const testing::TestParamInfo<Load> &info) {
                             return std::to_string(info.param.threads) + "_threads_" +
                                    (info.param.handled ? "handler" : "ignored");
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
    EXPECT_EQ(record_difference(recorder.last(), ldiv0_trusted_bytes()), "");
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
    EXPECT_EQ(record_difference(got, ldiv0_trusted_bytes()), "");
    EXPECT_FALSE(pending_for_process) << "a worker's report is the worker's, not the process's";
    EXPECT_EQ(recorder.count(), 0) << "a thread that does not block SIGFPE took the worker's report";
}

TEST(MainThread, ReportGoesToTheProcessAndAThreadThatDoesNotBlockTakesIt)
{
    if (ldiv0_under_qemu_user())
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
    EXPECT_EQ(record_difference(recorder.last(), sizeof(siginfo_t)), "");
}

}  // namespace
}  // namespace ldiv0_test
