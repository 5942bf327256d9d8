// SPDX-License-Identifier: 0BSD
// A Linux system call on ARM, made as the routine makes its own: the EABI's
// number in r7, `svc #0`, the result (or -errno) in r0.  For the tests that
// must make theirs the same way: the benchmarks' floor, and the freestanding
// callers, which have no C library (so this includes nothing).
#ifndef AEABI_LDIV0_TESTS_SYSTEM_CALL_H
#define AEABI_LDIV0_TESTS_SYSTEM_CALL_H

#if defined(__arm__)
namespace ldiv0_test {

inline long system_call(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0,
                        long f = 0)
{
    register long r0 asm("r0") = a;
    register long r1 asm("r1") = b;
    register long r2 asm("r2") = c;
    register long r3 asm("r3") = d;
    register long r4 asm("r4") = e;
    register long r5 asm("r5") = f;
    register long r7 asm("r7") = number;
    asm volatile("svc #0" : "+r"(r0) : "r"(r1), "r"(r2), "r"(r3), "r"(r4), "r"(r5), "r"(r7) : "memory");
    return r0;
}

}  // namespace ldiv0_test
#endif

#endif
