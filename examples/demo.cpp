// SPDX-License-Identifier: 0BSD
// Divides a 64-bit integer by zero the way any program does, with `/`.
//
//   demo            a SA_SIGINFO handler prints the record it was handed,
//                   then the program prints the quotient it got back
//   demo --default  SIGFPE keeps its default disposition: the process ends
//
// Nothing here names __aeabi_ldiv0: linking the library is what makes the
// division use it.
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <cstdint>

namespace {

siginfo_t seen;
volatile sig_atomic_t handled = 0;

void on_sigfpe(int, siginfo_t *info, void *)
{
    // printf is not safe in a handler; keep the record and print it after.
    memcpy(&seen, info, sizeof seen);
    handled = 1;
}

}  // namespace

int main(int argc, char **argv)
{
    const bool keep_default = argc > 1 && strcmp(argv[1], "--default") == 0;
    if (!keep_default) {
        struct sigaction action;
        memset(&action, 0, sizeof action);
        action.sa_sigaction = on_sigfpe;
        action.sa_flags = SA_SIGINFO;
        sigaction(SIGFPE, &action, nullptr);
    }

    volatile std::int64_t dividend = 1000000007;
    volatile std::int64_t divisor = 0;
    std::printf("pid %d, effective uid %u: dividing %lld by %lld\n", int(getpid()),
                unsigned(geteuid()), (long long)dividend, (long long)divisor);
    std::fflush(stdout);

    const std::int64_t quotient = dividend / divisor;

    if (handled)
        std::printf("handler: si_signo %d (%s), si_code %d (%s), si_pid %d, si_uid %u\n",
                    seen.si_signo, seen.si_signo == SIGFPE ? "SIGFPE" : "?", seen.si_code,
                    seen.si_code == FPE_INTDIV ? "FPE_INTDIV" : "?", int(seen.si_pid),
                    unsigned(seen.si_uid));
    else
        std::printf("no SIGFPE was handled\n");
    std::printf("quotient returned: %lld (0x%016llx)\n", (long long)quotient,
                (unsigned long long)quotient);
    return handled ? 0 : 1;
}
