// SPDX-License-Identifier: 0BSD
// The value handed in comes back as it went, both 32-bit halves in place,
// whether SIGFPE is ignored or a handler runs and returns.
#include <aeabi_ldiv0.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <tuple>

#include "support.h"
#include "values.h"

namespace ldiv0_test {
namespace {

enum class Disposition { kIgnored, kHandler };

class ValueComesBack : public testing::TestWithParam<std::tuple<std::uint64_t, Disposition>> {};

TEST_P(ValueComesBack, Unchanged)
{
    const std::uint64_t value = std::get<0>(GetParam());
    const bool handled = std::get<1>(GetParam()) == Disposition::kHandler;

    ScopedSigfpeDisposition ignore(SIG_IGN);
    std::optional<SigfpeRecorder> recorder;
    if (handled)
        recorder.emplace();

    const std::uint64_t back =
        static_cast<std::uint64_t>(__aeabi_ldiv0(static_cast<long long>(value)));

    EXPECT_EQ(hex(back), hex(value));
    if (handled) {
        EXPECT_TRUE(recorder->wait_for_count(1)) << "the handler never ran";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachValue, ValueComesBack,
    testing::Combine(testing::ValuesIn(kValues),
                     testing::Values(Disposition::kIgnored, Disposition::kHandler)),
    [](const testing::TestParamInfo<ValueComesBack::ParamType> &info) {
        return hex(std::get<0>(info.param)) +
               (std::get<1>(info.param) == Disposition::kHandler ? "_handler" : "_ignored");
    });

}  // namespace
}  // namespace ldiv0_test
