// SPDX-License-Identifier: 0BSD
// A program's own 64-bit division by zero, signed or unsigned, quotient or
// remainder, reaches this library's routine and so raises its record; a
// remainder by zero comes out 0.  Built for ARM only: elsewhere the CPU
// divides in hardware and traps on zero.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "support.h"

namespace ldiv0_test {
namespace {

// Kept out of line and fed through volatiles so that the compiler cannot
// see the zero and fold the division away.
volatile std::int64_t signed_dividend = -1234567890123;
volatile std::uint64_t unsigned_dividend = 0xfedcba9876543210;
volatile std::int64_t signed_zero = 0;
volatile std::uint64_t unsigned_zero = 0;
volatile std::uint64_t sink;

struct Division {
    const char *name;
    void (*divide)();
    bool remainder;
};

const Division kDivisions[] = {
    {"signed_quotient", [] { sink = static_cast<std::uint64_t>(signed_dividend / signed_zero); }, false},
    {"signed_remainder", [] { sink = static_cast<std::uint64_t>(signed_dividend % signed_zero); }, true},
    {"unsigned_quotient", [] { sink = unsigned_dividend / unsigned_zero; }, false},
    {"unsigned_remainder", [] { sink = unsigned_dividend % unsigned_zero; }, true},
};

// For GoogleTest, which would otherwise print the bytes, padding and all.
void PrintTo(const Division &division, std::ostream *out) { *out << division.name; }

enum class Disposition { kIgnored, kHandler };

class DivisionByZero : public testing::TestWithParam<std::tuple<Division, Disposition>> {};

// The quotient is whatever the toolchain's division routine passed us; the
// remainder is what we leave beside it, and must be 0: anything else is left
// over from the call, stack addresses among it.
TEST_P(DivisionByZero, ReachesOurRoutineAndARemainderIsZero)
{
    const Division division = std::get<0>(GetParam());
    const bool handled = std::get<1>(GetParam()) == Disposition::kHandler;
    ScopedSigfpeDisposition ignore(SIG_IGN);
    std::optional<SigfpeRecorder> recorder;
    if (handled)
        recorder.emplace();

    scribble_stack();
    sink = 0x5a5a5a5a5a5a5a5a;
    division.divide();

    if (division.remainder) {
        EXPECT_EQ(hex(sink), hex(0)) << "the remainder of a division by zero";
    }
    if (handled) {
        ASSERT_TRUE(recorder->wait_for_count(1)) << "no SIGFPE: the toolchain's own routine ran";
        EXPECT_EQ(recorder->count(), 1);
        EXPECT_EQ(record_difference(recorder->last(), ldiv0_trusted_bytes()), "")
            << "a SIGFPE arrived, but not with our record";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachDivision, DivisionByZero,
    testing::Combine(testing::ValuesIn(kDivisions),
                     testing::Values(Disposition::kIgnored, Disposition::kHandler)),
    [](const testing::TestParamInfo<DivisionByZero::ParamType> &info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Disposition::kHandler ? "_handler" : "_ignored");
    });

}  // namespace
}  // namespace ldiv0_test
