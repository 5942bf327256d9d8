/* SPDX-License-Identifier: 0BSD */
/* The values a call must hand back as they went: the edges of a 64-bit
 * integer and patterns whose two 32-bit halves differ, so that halves
 * swapped or mixed up show.  Plain C, so that the freestanding StrongARM
 * program can take it as the suite does. */
#ifndef AEABI_LDIV0_TESTS_VALUES_H
#define AEABI_LDIV0_TESTS_VALUES_H

#include <stdint.h>

static const uint64_t kValues[] = {
    0,
    1,
    0xffffffffffffffffull, /* all bits set */
    0x8000000000000000ull, /* the most negative */
    0x7fffffffffffffffull,
    0x0123456789abcdefull, /* halves that differ */
    0x00000000ffffffffull,
    0xffffffff00000000ull,
};

#endif
