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
    set_sigfpe(on_sigfpe, &previous);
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
    Table, ErrnoAroundTheHandler,
    testing::Combine(testing::Values(Handler::kReads, Handler::kSetsAndReturns, Handler::kJumpsOut),
                     testing::Bool()),
    [](const testing::TestParamInfo<ErrnoAroundTheHandler::ParamType> &info) {
        return std::string(name_of(std::get<0>(info.param))) +
               (std::get<1>(info.param) ? "_worker_thread" : "_main_thread");
    });

}  // namespace
}  // namespace ldiv0_test
