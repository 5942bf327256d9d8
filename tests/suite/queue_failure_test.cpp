// When the kernel refuses to queue the signal, the caller still gets its
// value, errno tells why, and nothing is delivered.
#include <aeabi_ldiv0.h>

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "support.h"

namespace ldiv0_test {
namespace {

// 0 when all is as it should be; otherwise says what is not, on stderr.
int call_with_queuing_refused()
{
    SigfpeRecorder recorder;
    errno = 0;
    const long long back = __aeabi_ldiv0(0x0102030405060708);
    const int error = errno;
    if (back != 0x0102030405060708) {
        fprintf(stderr, "value came back as %s\n", hex(back).c_str());
        return 1;
    }
    if (error != EPERM) {
        fprintf(stderr, "errno %d (%s), wanted EPERM\n", error, strerror(error));
        return 2;
    }
    sigset_t pending;
    sigpending(&pending);
    if (recorder.count() != 0 || sigismember(&pending, SIGFPE)) {
        fprintf(stderr, "a SIGFPE got through\n");
        return 3;
    }
    return 0;
}

int call_from(bool worker_thread)
{
    int result = 0;
    if (worker_thread) {
        std::thread worker([&] { result = call_with_queuing_refused(); });
        worker.join();
    } else {
        result = call_with_queuing_refused();
    }
    return result;
}

class QueueRefused : public testing::TestWithParam<bool> {};

TEST_P(QueueRefused, ValueComesBackErrnoSaysEpermNothingDelivered)
{
    const bool from_worker = GetParam();
    if (getenv("AEABI_LDIV0_TEST_QUEUING_REFUSED") != nullptr) {
        // refuse_queuing set the filter from outside, before qemu started.
        EXPECT_EQ(call_from(from_worker), 0);
        return;
    }
    if (under_qemu_user())
        GTEST_SKIP() << kQemuNoSeccomp << " (queue_refused.* sets one from outside)";
    EXPECT_EXIT(
        {
            no_core_dumps();  // a filter that misfires kills with SIGSYS
            if (!refuse_signal_queuing()) {
                fprintf(stderr, "seccomp: %s\n", strerror(errno));
                _exit(9);
            }
            _exit(call_from(from_worker));
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Table, QueueRefused, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "worker_thread" : "main_thread");
                         });

}  // namespace
}  // namespace ldiv0_test
