// A program's own 64-bit division by zero, signed or unsigned, quotient or
// remainder, reaches this library's routine and so raises its record.  Built
// for ARM only: elsewhere the CPU divides in hardware and traps on zero.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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
};

const Division kDivisions[] = {
    {"signed_quotient", [] { sink = static_cast<std::uint64_t>(signed_dividend / signed_zero); }},
    {"signed_remainder", [] { sink = static_cast<std::uint64_t>(signed_dividend % signed_zero); }},
    {"unsigned_quotient", [] { sink = unsigned_dividend / unsigned_zero; }},
    {"unsigned_remainder", [] { sink = unsigned_dividend % unsigned_zero; }},
};

class DivisionByZero : public testing::TestWithParam<Division> {};

TEST_P(DivisionByZero, ReachesOurRoutine)
{
    SigfpeRecorder recorder;
    GetParam().divide();
    ASSERT_TRUE(recorder.wait_for_count(1)) << "no SIGFPE: the toolchain's own routine ran";
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_EQ(record_difference(recorder.last(), trusted_record_bytes()), "")
        << "a SIGFPE arrived, but not with our record";
}

INSTANTIATE_TEST_SUITE_P(Table, DivisionByZero, testing::ValuesIn(kDivisions),
                         [](const testing::TestParamInfo<Division> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ldiv0_test
