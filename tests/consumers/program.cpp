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

volatile sig_atomic_t taken = 0;
siginfo_t last;

void on_sigfpe(int, siginfo_t *info, void *)
{
    memcpy(&last, info, sizeof last);
    taken = taken + 1;
}

// Volatile, so that the compiler sees neither the zero nor an unused result.
volatile std::int64_t s_dividend = -9000000000000000001;
volatile std::uint64_t u_dividend = 0xfedcba9876543210;
volatile std::int64_t s_zero = 0;
volatile std::uint64_t u_zero = 0;
volatile std::int32_t numerator = 1000, denominator = 7;

// Each result is stored to a volatile at once: to the compiler a division is
// plain arithmetic, which it could otherwise move past the check of `taken`.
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
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = on_sigfpe;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGFPE, &action, nullptr);

    int failures = 0;
    if (numerator / denominator != 142 || numerator % denominator != 6) {
        std::printf("32-bit division went wrong\n");
        ++failures;
    }

    for (const Case &c : cases) {
        const int before = taken;
        c.divide();
        const bool ours = taken == before + 1 && ldiv0_record_is_ours(&last, geteuid());
        std::printf("%-15s -> 0x%016llx  %s (signals %d, si_code %d, si_pid %d, si_uid %u)\n",
                    c.name, (unsigned long long)result,
                    ours ? "reported by aeabi_ldiv0" : "NOT reported by aeabi_ldiv0",
                    taken - before, last.si_code, int(last.si_pid), unsigned(last.si_uid));
        failures += !ours;
    }
    std::printf("%d of 4 divisions by zero reached the library\n", 4 - failures);
    return failures == 0 ? 0 : 1;
}
