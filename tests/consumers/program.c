/* SPDX-License-Identifier: 0BSD */
/* A C program of a mixed C/C++ project that links the installed library and
 * never names the routine: its 64-bit division by zero reaches it, and it is
 * linked as C (the object needs no C++ run-time). */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "record.h"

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

int main(void)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = on_sigfpe;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGFPE, &action, NULL);
    result = dividend / zero;
    const int reached = taken == 1 && ldiv0_record_is_ours(&last, geteuid());
    printf("C program: the division by zero %s the library\n", reached ? "reached" : "did NOT reach");
    return reached ? 0 : 1;
}
