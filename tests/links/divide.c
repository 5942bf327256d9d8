/* SPDX-License-Identifier: 0BSD */
/* A 64-bit division by zero, signed and unsigned, in the program itself or
 * in a shared library it links.  Compiled as C, and as C++ (whose division
 * routines are libgcc_s.so.1's in a dynamic link). */
#ifdef __cplusplus
extern "C"
#endif
long long divide_by_zero(void);

volatile long long dividend = 1000000007, zero = 0;
volatile unsigned long long udividend = 77, uzero = 0;

long long divide_by_zero(void)
{
    return dividend / zero + (long long)(udividend % uzero);
}
