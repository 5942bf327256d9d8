// SPDX-License-Identifier: 0BSD
// errno as a SIGFPE handler and the caller see it: the caller's value on the
// handler's entry, after a handler that leaves by siglongjmp, and after one
// that returns; a handler that sets errno and returns leaves its value.  The
// same whichever thread divided, though from a worker the report takes
// another road (a refused queue, then one to the thread).
#include <aeabi_ldiv0.h>

#include <errno.h>
#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <tuple>

#include "support.h"

namespace ldiv0_test {
namespace {

enum class Handler { kReads, kSetsAndReturns, kJumpsOut };

const int kCallersErrno = ERANGE;
const int kHandlersErrno = EDOM;

std::atomic<Handler> handler_does{Handler::kReads};
std::atomic<int> errno_on_entry{0};
std::atomic<int> runs{0};
thread_local sigjmp_buf jump_back;

void on_sigfpe(int, siginfo_t *, void *)
{
    errno_on_entry = errno;
    runs.fetch_add(1);
    switch (handler_does.load()) {
    case Handler::kReads:
        break;
    case Handler::kSetsAndReturns:
        errno = kHandlersErrno;
        break;
    case Handler::kJumpsOut:
        siglongjmp(jump_back, 1);
    }
}

struct Seen {
    int entry_wrong = 0;  // calls whose handler found another errno than the caller's
    int after_wrong = 0;  // calls after which errno was not what it should be
    int not_jumped = 0;   // calls that returned though the handler was to jump out
};

// `calls` calls, each with errno set to the caller's value first.
Seen make_calls(Handler handler, int calls)
{
    Seen seen;
    const int want_after = handler == Handler::kSetsAndReturns ? kHandlersErrno : kCallersErrno;
    for (int i = 0; i < calls; ++i) {
        errno_on_entry = -1;
        errno = kCallersErrno;
        if (handler == Handler::kJumpsOut) {
            if (sigsetjmp(jump_back, 1) == 0) {
                __aeabi_ldiv0(i);
                ++seen.not_jumped;
            }
        } else {
            __aeabi_ldiv0(i);
        }
        const int after = errno;
        seen.entry_wrong += errno_on_entry != kCallersErrno;
        seen.after_wrong += after != want_after;
    }
    return seen;
}

const char *name_of(Handler handler)
{
    switch (handler) {
    case Handler::kReads: return "reads";
    case Handler::kSetsAndReturns: return "sets_and_returns";
    case Handler::kJumpsOut: return "jumps_out";
    }
    return "?";
}

class ErrnoAroundTheHandler : public testing::TestWithParam<std::tuple<Handler, bool>> {};

TEST_P(ErrnoAroundTheHandler, IsTheCallersWhicheverThreadDivides)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer runs signal handlers later, at a point of its own, and "
                    "keeps errno around them itself";
#endif
    const Handler handler = std::get<0>(GetParam());
    const bool from_worker = std::get<1>(GetParam());
    const int calls = calls_here(10000);
    struct sigaction previous;
    handler_does = handler;
    runs = 0;
    set_action(SIGFPE, on_sigfpe, 0, &previous);
    Seen seen;
    if (from_worker) {
        std::thread worker([&] { seen = make_calls(handler, calls); });
        worker.join();
    } else {
        seen = make_calls(handler, calls);
    }
    sigaction(SIGFPE, &previous, nullptr);

    EXPECT_EQ(runs.load(), calls) << "handler runs";
    EXPECT_EQ(seen.entry_wrong, 0) << "calls whose handler did not find the caller's errno";
    EXPECT_EQ(seen.after_wrong, 0) << "calls after which errno was not "
                                   << (handler == Handler::kSetsAndReturns ? "the handler's"
                                                                           : "the caller's");
    EXPECT_EQ(seen.not_jumped, 0) << "calls that came back though the handler jumped out";
}

INSTANTIATE_TEST_SUITE_P(
    EachHandler, ErrnoAroundTheHandler,
    testing::Combine(testing::Values(Handler::kReads, Handler::kSetsAndReturns, Handler::kJumpsOut),
                     testing::Bool()),
    [](const testing::TestParamInfo<ErrnoAroundTheHandler::ParamType> &info) {
        return std::string(name_of(std::get<0>(info.param))) +
               (std::get<1>(info.param) ? "_worker_thread" : "_main_thread");
    });

// A timer signal that lands anywhere in the call: a worker's call, whose
// queue to the process the kernel refuses, makes the most system calls and
// takes the longest road.  Its handler must find the caller's errno there,
// and leave it so, whether it returns or leaves by siglongjmp.
std::atomic<bool> in_call{false};
std::atomic<int> timer_runs{0};
std::atomic<int> timer_runs_in_call{0};
std::atomic<int> timer_saw_other{0};
std::atomic<bool> timer_jumps{false};
thread_local sigjmp_buf timer_jump_back;
thread_local volatile sig_atomic_t timer_may_jump = 0;

void on_timer(int)
{
    const int seen = errno;
    timer_runs.fetch_add(1);
    if (in_call.load()) {
        timer_runs_in_call.fetch_add(1);
        if (seen != kCallersErrno)
            timer_saw_other.fetch_add(1);
    }
    if (timer_jumps.load() && timer_may_jump) {
        timer_may_jump = 0;
        siglongjmp(timer_jump_back, 1);
    }
}

class ErrnoUnderATimer : public testing::TestWithParam<bool> {};

TEST_P(ErrnoUnderATimer, IsTheCallersAtEveryInstantOfAWorkersCall)
{
#if !defined(__arm__)
    GTEST_SKIP() << "the build machine's stand-in queues through the C library, which sets errno "
                    "on the way; the ARM routine makes its system calls itself";
#endif
    if (ldiv0_under_qemu_user())
        GTEST_SKIP() << kQemuDiesUnderTimerSignals;
    const bool jumps = GetParam();
    ScopedSigfpeDisposition ignored(SIG_IGN);
    struct sigaction previous;
    set_action(SIGALRM, on_timer, 0, &previous);
    timer_runs = 0;
    timer_runs_in_call = 0;
    timer_saw_other = 0;
    timer_jumps = jumps;

    int calls = 0;
    int after_wrong = 0;
    std::thread worker([&] {
        struct sigevent event;
        memset(&event, 0, sizeof event);
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGALRM;
        event._sigev_un._tid = current_tid();
        timer_t timer;
        if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
            return;
        const struct itimerspec every_20us = {{0, 20000}, {0, 20000}};
        timer_settime(timer, 0, &every_20us, nullptr);
        // Until enough timer signals landed inside a call, or ten seconds.
        struct timespec start, now;
        clock_gettime(CLOCK_MONOTONIC, &start);
        do {
            for (int i = 0; i < 100; ++i, ++calls) {
                if (sigsetjmp(timer_jump_back, 1) == 0) {
                    errno = kCallersErrno;
                    timer_may_jump = 1;
                    in_call = true;
                    __aeabi_ldiv0(i);
                    in_call = false;
                    timer_may_jump = 0;
                } else {
                    in_call = false;
                }
                after_wrong += errno != kCallersErrno;
            }
            clock_gettime(CLOCK_MONOTONIC, &now);
        } while (timer_runs_in_call.load() < 1000 && now.tv_sec - start.tv_sec < 10);
        timer_delete(timer);
    });
    worker.join();
    sigaction(SIGALRM, &previous, nullptr);

    printf("figure: errno under a timer every 20 us (handler %s): %d of %d timer signals landed in "
           "a worker's call, %d found other than the caller's errno; %d calls\n",
           jumps ? "leaves by siglongjmp" : "returns", timer_runs_in_call.load(), timer_runs.load(),
           timer_saw_other.load(), calls);
    ASSERT_GT(timer_runs_in_call.load(), 0) << "no timer signal landed inside a call: nothing was shown";
    EXPECT_EQ(timer_saw_other.load(), 0) << "timer handlers inside a call that found another errno";
    EXPECT_EQ(after_wrong, 0) << "calls after which errno was not the caller's";
}

INSTANTIATE_TEST_SUITE_P(EachHandler, ErrnoUnderATimer, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "handler_jumps_out" : "handler_returns");
                         });

}  // namespace
}  // namespace ldiv0_test
