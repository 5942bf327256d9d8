/* SPDX-License-Identifier: 0BSD */
/* A C program of a mixed C/C++ project that links the installed library and
 * never names the routine: its 64-bit division by zero reaches it, and it is
 * linked as C (the object needs no C++ run-time). */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "record.h"

volatile long long dividend = 1000000007, zero = 0, result;

int main(void)
{
    ldiv0_keep_records();
    result = dividend / zero;
    const int reached = ldiv0_taken == 1 && ldiv0_record_is_ours(&ldiv0_last, geteuid());
    printf("C program: the division by zero %s the library\n", reached ? "reached" : "did NOT reach");
    return reached ? 0 : 1;
}
