/* SPDX-License-Identifier: 0BSD */
/* The ARM run-time ABI's hook for a 64-bit integer division by zero.
 *
 * __aeabi_ldiv0 queues SIGFPE (code FPE_INTDIV, the sender's pid and
 * effective uid) to the calling process and, if the signal lets control come
 * back, returns `value` unchanged; the division routine that called it hands
 * that back as its quotient.  Linking the library is enough for a program's
 * own divisions to use it; this header is for code that calls it by name. */
#ifndef AEABI_LDIV0_H
#define AEABI_LDIV0_H

/* The ABI's type is a 64-bit long long, which C90 and C++98 do not have,
 * though every compiler for ARM does: with this the header builds under any
 * -std and -pedantic -Werror, as the toolchain's own headers do. */
#if defined(__GNUC__)
#pragma GCC system_header
#endif

#ifdef __cplusplus
extern "C" {
#endif

long long __aeabi_ldiv0(long long value);

#ifdef __cplusplus
}
#endif

#endif
