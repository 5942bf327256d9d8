// When the kernel refuses to queue the signal, the caller still gets its
// value, errno tells why, and nothing is delivered.
#include <aeabi_ldiv0.h>

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "support.h"

namespace ldiv0_test {
namespace {

// Exit codes of the child, for the message.
int call_with_queuing_refused()
{
    // In place before the call, so that a SIGFPE that did arrive would be counted.
    SigfpeRecorder recorder;
    // Cleared first, so that an EPERM seen afterwards comes from the call.
    errno = 0;
    const long long back = __aeabi_ldiv0(0x0102030405060708);
    // Copied at once, because the printing below may change errno.
    const int error = errno;
    if (back != 0x0102030405060708) {
        fprintf(stderr, "value came back as %s\n", hex(back).c_str());
        return 1;
    }
    if (error != EPERM) {
        fprintf(stderr, "errno %d (%s), wanted EPERM\n", error, strerror(error));
        return 2;
    }
    // A signal that was queued but is blocked would not show in the handler's count, so the
    // pending set is looked at too.
    sigset_t pending;
    sigpending(&pending);
    if (recorder.count() != 0 || sigismember(&pending, SIGFPE)) {
        fprintf(stderr, "a SIGFPE got through\n");
        return 3;
    }
    return 0;
}

// The parameter is true when the call is made from a worker thread.
class QueueRefused : public testing::TestWithParam<bool> {};

TEST_P(QueueRefused, ValueComesBackErrnoSaysEpermNothingDelivered)
{
    if (under_qemu_user())
        GTEST_SKIP() << kQemuNoSeccomp;
    const bool from_worker = GetParam();
    // The filter cannot be taken off once installed, so it goes into the child that EXPECT_EXIT
    // starts and the test process keeps its own signals.
    EXPECT_EXIT(
        {
            if (!refuse_signal_queuing()) {
                fprintf(stderr, "seccomp: %s\n", strerror(errno));
                // Kept apart from 1 to 3, which call_with_queuing_refused() returns.
                _exit(9);
            }
            int result = 0;
            if (from_worker) {
                // Started after the filter is installed, so the new thread inherits it.
                std::thread worker([&] { result = call_with_queuing_refused(); });
                worker.join();
            } else {
                result = call_with_queuing_refused();
            }
            _exit(result);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Table, QueueRefused, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) {
                             // Ends the test's name in main_thread or worker_thread instead of an
                             // index.
                             return std::string(info.param ? "worker_thread" : "main_thread");
                         });

}  // namespace
}  // namespace ldiv0_test
