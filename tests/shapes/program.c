// SPDX-License-Identifier: 0BSD
// A program of one shape or another that divides a 64-bit integer by zero,
// itself or, given a shared library's path, in that library loaded with
// dlopen (its plugin_divide).  Exit status 0 when a SA_SIGINFO handler was
// handed this library's record for it: SIGFPE, FPE_INTDIV, our pid.
// Compiled as C, and as C++ for the C++ shapes.
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static volatile sig_atomic_t taken;
static siginfo_t last;

static void on_sigfpe(int signal_number, siginfo_t *info, void *context)
{
    (void)signal_number;
    (void)context;
    memcpy(&last, info, sizeof last);
    taken = taken + 1;
}

volatile long long dividend = 1000000007, zero = 0, result;

int main(int argc, char **argv)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = on_sigfpe;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGFPE, &action, NULL);

    if (argc > 1) {
        void *plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        long long (*divide)(void) = plugin ? (long long (*)(void))dlsym(plugin, "plugin_divide") : NULL;
        if (divide == NULL) {
            printf("cannot load %s: %s\n", argv[1], dlerror());
            return 2;
        }
        result = divide();
    } else {
        result = dividend / zero;
    }
    const int ours = taken == 1 && last.si_signo == SIGFPE && last.si_code == FPE_INTDIV &&
                     last.si_pid == getpid();
    printf("%s (signals %d, si_code %d)\n", ours ? "reached this library" : "NOT reached",
           (int)taken, last.si_code);
    return ours ? 0 : 1;
}
