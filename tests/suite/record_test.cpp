// SPDX-License-Identifier: 0BSD
// What a handler, or sigtimedwait, is handed: exactly the four fields, zero
// in every other byte, however dirty the stack was before the call.
#include <aeabi_ldiv0.h>

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support.h"

namespace ldiv0_test {
namespace {

siginfo_t record_seen_by_handler()
{
    SigfpeRecorder recorder;
    scribble_stack();
    EXPECT_EQ(__aeabi_ldiv0(42), 42);
    EXPECT_TRUE(recorder.wait_for_count(1)) << "the handler never ran";
    EXPECT_EQ(recorder.count(), 1);
    return recorder.last();
}

TEST(Record, HandlerSeesTheFourFields)
{
    // Up to si_value every platform here hands the four fields over as the
    // routine wrote them.  si_errno, which lies among them, qemu-user hands
    // a handler as 0 whatever the record said, so only the booted kernels
    // show that it is the routine's 0.
    EXPECT_EQ(record_difference(record_seen_by_handler(), ldiv0_layout().up_to_si_value), "");
}

TEST(Record, HandlerSeesZeroInEveryOtherByte)
{
    if (ldiv0_under_qemu_user())
        GTEST_SKIP() << "qemu-user copies a handler's record only up to si_value";
    EXPECT_EQ(record_difference(record_seen_by_handler(), sizeof(siginfo_t)), "");
}

TEST(Record, SigfpeBlockedStaysPendingAndSigtimedwaitHandsItBack)
{
    if (ldiv0_under_qemu_user())
        GTEST_SKIP() << kQemuDiesOnBlockedSigfpe;

    // Each test runs in a process of its own, whose only thread is this
    // one: blocking here blocks SIGFPE in every thread of the process.
    ScopedSigfpeBlock block;
    scribble_stack();
    ASSERT_EQ(__aeabi_ldiv0(-7), -7);

    sigset_t pending;
    sigpending(&pending);
    ASSERT_TRUE(sigismember(&pending, SIGFPE)) << "SIGFPE is not pending";

    const sigset_t fpe = only_sigfpe();
    const struct timespec now = {0, 0};
    siginfo_t got;
    memset(&got, 0xa5, sizeof got);
    ASSERT_EQ(sigtimedwait(&fpe, &got, &now), SIGFPE) << strerror(errno);
    EXPECT_EQ(record_difference(got, sizeof(siginfo_t)), "");

    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGFPE)) << "more than one SIGFPE was queued";
}

TEST(Record, DefaultDispositionEndsTheProcessBySigfpe)
{
    EXPECT_EXIT(
        {
            no_core_dumps();
            signal(SIGFPE, SIG_DFL);
            const sigset_t fpe = only_sigfpe();
            sigprocmask(SIG_UNBLOCK, &fpe, nullptr);
            __aeabi_ldiv0(1);
            _exit(0);
        },
        testing::KilledBySignal(SIGFPE), "");
}

// Real and effective uid set apart both ways round, so that a record that
// took the real uid shows either way.
struct Uids {
    uid_t real;
    uid_t effective;
};

class EffectiveUid : public testing::TestWithParam<Uids> {};

TEST_P(EffectiveUid, IsTheOneInTheRecord)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: only root can set the effective uid apart from the real one";
    const Uids uids = GetParam();
    EXPECT_EXIT(
        {
            if (setresuid(uids.real, uids.effective, 0) != 0) {
                fprintf(stderr, "setresuid: %s\n", strerror(errno));
                _exit(2);
            }
            SigfpeRecorder recorder;
            __aeabi_ldiv0(3);
            if (!recorder.wait_for_count(1)) {
                fprintf(stderr, "the handler never ran\n");
                _exit(3);
            }
            // The expected record takes geteuid(), which is now uids.effective.
            const std::string difference = record_difference(recorder.last(), ldiv0_trusted_bytes());
            if (!difference.empty()) {
                fprintf(stderr, "%s (effective uid %u, real %u)\n", difference.c_str(),
                        unsigned(uids.effective), unsigned(uids.real));
                _exit(1);
            }
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// An effective uid from 2^32 - 4095 up, which Linux lets root set, reads
// as a refused geteuid32: nothing is queued, and errno is what the id reads
// as (4294967294: ENOENT), as the manual page says.  The routine's limit,
// held here so that it is stated as it is.
TEST(HighEffectiveUid, FromTheRefusalsUpQueuesNothing)
{
#if !defined(__arm__)
    GTEST_SKIP() << "the build machine's stand-in reads the ids through the C library, "
                    "which does not say that they were refused";
#endif
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: only root can set the effective uid apart from the real one";
    EXPECT_EXIT(
        {
            if (setresuid(0, 4294967294u, 0) != 0) {
                fprintf(stderr, "setresuid: %s\n", strerror(errno));
                _exit(2);
            }
            SigfpeRecorder recorder;
            errno = 0;
            const long long back = __aeabi_ldiv0(7);
            const int error = errno;
            if (back != 7 || recorder.wait_for_count(1) || error != ENOENT) {
                fprintf(stderr, "returned %lld, %d records, errno %d: not the stated limit\n", back,
                        recorder.count(), error);
                _exit(1);
            }
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(EachUid, EffectiveUid,
                         testing::Values(Uids{0, 4242}, Uids{4242, 0}),
                         [](const testing::TestParamInfo<Uids> &info) {
                             return "real" + std::to_string(info.param.real) + "_effective" +
                                    std::to_string(info.param.effective);
                         });

}  // namespace
}  // namespace ldiv0_test
