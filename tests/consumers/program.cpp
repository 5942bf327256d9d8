// SPDX-License-Identifier: 0BSD
// A program that knows nothing of the library: it neither names
// __aeabi_ldiv0 nor includes its header.  It divides 64-bit integers by zero,
// signed and unsigned, quotient and remainder, next to ordinary 32-bit
// divisions, and checks that each division by zero raised the library's
// record.  Exit status 0 only if all of them did.
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "record.h"

namespace {

// Volatile, so that the compiler sees neither the zero nor an unused result.
volatile std::int64_t s_dividend = -9000000000000000001;
volatile std::uint64_t u_dividend = 0xfedcba9876543210;
volatile std::int64_t s_zero = 0;
volatile std::uint64_t u_zero = 0;
volatile std::int32_t numerator = 1000, denominator = 7;

// Each result is stored to a volatile at once: to the compiler a division is
// plain arithmetic, which it could otherwise move past the check of
// ldiv0_taken.
volatile std::uint64_t result;

struct Case {
    const char *name;
    void (*divide)();
};

const Case cases[] = {
    {"signed n / 0", [] { result = std::uint64_t(s_dividend / s_zero); }},
    {"signed n % 0", [] { result = std::uint64_t(s_dividend % s_zero); }},
    {"unsigned n / 0", [] { result = u_dividend / u_zero; }},
    {"unsigned n % 0", [] { result = u_dividend % u_zero; }},
};

}  // namespace

int main()
{
    ldiv0_keep_records();

    int failures = 0;
    if (numerator / denominator != 142 || numerator % denominator != 6) {
        std::printf("32-bit division went wrong\n");
        ++failures;
    }

    for (const Case &c : cases) {
        const int before = ldiv0_taken;
        c.divide();
        const bool ours = ldiv0_taken == before + 1 && ldiv0_record_is_ours(&ldiv0_last, geteuid());
        std::printf("%-15s -> 0x%016llx  %s (signals %d, si_code %d, si_pid %d, si_uid %u)\n",
                    c.name, (unsigned long long)result,
                    ours ? "reported by aeabi_ldiv0" : "NOT reported by aeabi_ldiv0",
                    ldiv0_taken - before, ldiv0_last.si_code, int(ldiv0_last.si_pid),
                    unsigned(ldiv0_last.si_uid));
        failures += !ours;
    }
    std::printf("%d of 4 divisions by zero reached the library\n", 4 - failures);
    return failures == 0 ? 0 : 1;
}
