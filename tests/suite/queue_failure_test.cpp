// SPDX-License-Identifier: 0BSD
// When the kernel refuses to queue the signal to the process, the report
// goes to the calling thread instead, from any thread and whatever the
// refusal said; when that is refused too, or the kernel refuses the pid or
// the uid the record would name, the caller still gets its value, errno
// tells why, and nothing is delivered: no record carries an id the kernel
// did not give.
#include <aeabi_ldiv0.h>

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <tuple>

#include "support.h"

namespace ldiv0_test {

// For GoogleTest, which would otherwise print the bytes, padding and all.
void PrintTo(const Refusal &refusal, std::ostream *out) { *out << refusal.name; }

namespace {

// 0 when all is as it should be under `refusal`; otherwise says what is not,
// on stderr.
int call_with_queuing_refused(const Refusal &refusal)
{
    SigfpeRecorder recorder;
    const pid_t tid = current_tid();
    errno = ERANGE;
    const long long back = __aeabi_ldiv0(0x0102030405060708);
    const int error = errno;
    if (back != 0x0102030405060708) {
        fprintf(stderr, "value came back as %s\n", hex(back).c_str());
        return 1;
    }
    sigset_t pending;
    sigpending(&pending);
    if (!refusal.reaches_the_thread()) {
        if (error != refusal.error) {
            fprintf(stderr, "errno %d (%s), wanted %d\n", error, strerror(error), refusal.error);
            return 2;
        }
        if (recorder.count() != 0 || sigismember(&pending, SIGFPE)) {
            fprintf(stderr, "a SIGFPE got through\n");
            return 3;
        }
        return 0;
    }
    // Queued to this thread, which does not block SIGFPE: taken on the way
    // out of the system call.
    if (recorder.count() != 1 || recorder.last_tid() != tid) {
        fprintf(stderr, "%d reports, the last taken by thread %d; wanted 1, by %d\n",
                recorder.count(), int(recorder.last_tid()), int(tid));
        return 4;
    }
    const std::string difference = record_difference(recorder.last(), ldiv0_trusted_bytes());
    if (!difference.empty()) {
        fprintf(stderr, "record: %s\n", difference.c_str());
        return 5;
    }
    if (error != ERANGE) {
        fprintf(stderr, "errno %d (%s) after a report that went through, wanted the caller's ERANGE\n",
                error, strerror(error));
        return 6;
    }
    return 0;
}

int call_from(bool worker_thread, const Refusal &refusal)
{
    int result = 0;
    if (worker_thread) {
        std::thread worker([&] { result = call_with_queuing_refused(refusal); });
        worker.join();
    } else {
        result = call_with_queuing_refused(refusal);
    }
    return result;
}

class QueueRefused : public testing::TestWithParam<std::tuple<Refusal, bool>> {};

TEST_P(QueueRefused, ValueComesBackAndTheReportGoesWhereItCan)
{
    const Refusal refusal = std::get<0>(GetParam());
    const bool from_worker = std::get<1>(GetParam());
    if (const char *outside = getenv("AEABI_LDIV0_TEST_QUEUING_REFUSED")) {
        // refuse_queuing set the filter from outside, before qemu started.
        ASSERT_STREQ(outside, refusal.name) << "the filter set from outside is another one";
        EXPECT_EQ(call_from(from_worker, refusal), 0);
        return;
    }
    if (ldiv0_under_qemu_user())
        GTEST_SKIP() << kQemuNoSeccomp << " (refused.queue.* sets one from outside)";
#if !defined(__arm__)
    if (refusal.only_on_arm())
        GTEST_SKIP() << "the build machine's stand-in reads the ids through the C library, "
                        "which does not say that they were refused";
#endif
    EXPECT_EXIT(
        {
            no_core_dumps();  // a filter that misfires kills with SIGSYS
            if (!refuse_signal_queuing(refusal)) {
                fprintf(stderr, "seccomp: %s\n", strerror(errno));
                _exit(9);
            }
            _exit(call_from(from_worker, refusal));
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    EachRefusal, QueueRefused,
    testing::Combine(testing::ValuesIn(kRefusals, kRefusals + kRefusalCount), testing::Bool()),
    [](const testing::TestParamInfo<QueueRefused::ParamType> &info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_worker_thread" : "_main_thread");
    });

}  // namespace
}  // namespace ldiv0_test
