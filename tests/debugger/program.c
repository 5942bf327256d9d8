/* SPDX-License-Identifier: 0BSD */
/* Divides by zero 64 times from divide(), called by main, with SIGFPE
 * ignored, so that a debugger can stop in the routine on each call. */
#include <signal.h>

volatile long long zero;

__attribute__((noinline)) long long divide(long long n)
{
    return n / zero;
}

int main(void)
{
    signal(SIGFPE, SIG_IGN);
    long long sum = 0;
    for (int i = 0; i < 64; i++)
        sum += divide(i);
    return sum == 0;
}
