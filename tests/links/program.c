/* SPDX-License-Identifier: 0BSD */
/* Divides by zero (divide.c, linked in or in a shared library) and exits 0
 * when a SA_SIGINFO handler was handed this library's record for each of
 * the two divisions. */
#include <stdio.h>
#include <unistd.h>

#include "record.h"

#ifdef __cplusplus
extern "C"
#endif
long long divide_by_zero(void);

int main(void)
{
    ldiv0_keep_records();
    divide_by_zero();
    const int ours = ldiv0_taken == 2 && ldiv0_record_is_ours(&ldiv0_last, geteuid());
    printf("%s (signals %d, si_code %d)\n", ours ? "reached this library" : "NOT reached",
           (int)ldiv0_taken, ldiv0_last.si_code);
    return ours ? 0 : 1;
}
