/* SPDX-License-Identifier: 0BSD */
/* The record the routine promises a handler, for every test program, C or
 * C++, with a C library or without: zero in every byte but si_signo
 * (SIGFPE), si_code (FPE_INTDIV), si_pid (the sender's) and si_uid (its
 * effective uid, as it arrives); and how much of a record handed to the
 * program can be trusted where it runs.  Plain C, all in this header. */
#ifndef AEABI_LDIV0_TESTS_RECORD_H
#define AEABI_LDIV0_TESTS_RECORD_H

#include <stddef.h>
#include <stdint.h>

#if __STDC_HOSTED__
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#endif

enum { ldiv0_record_bytes = 128 };

/* Where the fields lie: in the C library's siginfo_t, or without one as
 * 32-bit ARM Linux lays them out.  up_to_si_value is how many leading bytes
 * reach a handler under qemu-user, which copies no further. */
struct ldiv0_layout {
    size_t signo, code, pid, uid, up_to_si_value;
};

static inline struct ldiv0_layout ldiv0_layout(void)
{
#if __STDC_HOSTED__
    /* Measured on a record, not with offsetof: musl's si_pid and si_value
     * are macros. */
    siginfo_t probe;
    const char *base = (const char *)&probe;
    struct ldiv0_layout layout = {
        (size_t)((const char *)&probe.si_signo - base), (size_t)((const char *)&probe.si_code - base),
        (size_t)((const char *)&probe.si_pid - base), (size_t)((const char *)&probe.si_uid - base),
        (size_t)((const char *)&probe.si_value - base) + sizeof probe.si_value};
    return layout;
#else
    struct ldiv0_layout layout = {0, 8, 12, 16, 24};
    return layout;
#endif
}

/* The si_uid a record queued with effective uid `effective` arrives with:
 * that uid, except for a 32-bit program on a 64-bit ARM kernel, whose
 * conversion of a record with a fault code keeps si_pid and drops si_uid,
 * which arrives as 0.  The harness that boots such a kernel says so in
 * AEABI_LDIV0_TEST_ON_64BIT_KERNEL, so that a kernel that starts to carry it
 * through is noticed too. */
static inline uint32_t ldiv0_arriving_uid(uint32_t effective)
{
#if __STDC_HOSTED__
    if (getenv("AEABI_LDIV0_TEST_ON_64BIT_KERNEL") != NULL)
        return 0;
#endif
    return effective;
}

/* Little-endian, as every target here is. */
static inline void ldiv0_store32(unsigned char *at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = (unsigned char)(value >> (8 * i));
}

/* The record a handler is to be handed for a call made by process `pid`
 * with effective uid `euid`. */
static inline void ldiv0_expected_record(unsigned char record[ldiv0_record_bytes], uint32_t pid,
                                         uint32_t euid)
{
    const struct ldiv0_layout at = ldiv0_layout();
    for (size_t i = 0; i < ldiv0_record_bytes; ++i)
        record[i] = 0;
    ldiv0_store32(record + at.signo, 8); /* SIGFPE */
    ldiv0_store32(record + at.code, 1);  /* FPE_INTDIV */
    ldiv0_store32(record + at.pid, pid);
    ldiv0_store32(record + at.uid, ldiv0_arriving_uid(euid));
}

/* The first byte at which two records differ within `length`, or -1.  Safe
 * in a signal handler. */
static inline int ldiv0_first_difference(const void *a, const void *b, size_t length)
{
    const unsigned char *x = (const unsigned char *)a;
    const unsigned char *y = (const unsigned char *)b;
    for (size_t i = 0; i < length; ++i) {
        if (x[i] != y[i])
            return (int)i;
    }
    return -1;
}

#if __STDC_HOSTED__
/* True under qemu-user, whose own name is what the kernel knows this
 * process by. */
static inline int ldiv0_under_qemu_user(void)
{
    char name[16] = "";
    FILE *comm = fopen("/proc/self/comm", "r");
    if (comm != NULL) {
        if (fgets(name, sizeof name, comm) == NULL)
            name[0] = '\0';
        fclose(comm);
    }
    return strncmp(name, "qemu-", 5) == 0;
}

/* How many leading bytes of a record handed to the program can be trusted:
 * all of them on a kernel, up to si_value under qemu-user. */
static inline size_t ldiv0_trusted_bytes(void)
{
    return ldiv0_under_qemu_user() ? ldiv0_layout().up_to_si_value : (size_t)ldiv0_record_bytes;
}

/* SIGFPE's action from now on: `handler`, with SA_SIGINFO.  The action it
 * replaces goes to `previous` if that is not null. */
static inline void ldiv0_handle_sigfpe(void (*handler)(int, siginfo_t *, void *),
                                       struct sigaction *previous)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGFPE, &action, previous);
}

/* For a program of one file: SIGFPE's handler from now on keeps the last
 * record it is handed (ldiv0_last) and counts them (ldiv0_taken). */
static volatile sig_atomic_t ldiv0_taken;
static siginfo_t ldiv0_last;

static inline void ldiv0_keep_record(int signal_number, siginfo_t *info, void *context)
{
    (void)signal_number;
    (void)context;
    memcpy(&ldiv0_last, info, sizeof ldiv0_last);
    ldiv0_taken = ldiv0_taken + 1;
}

static inline void ldiv0_keep_records(void) { ldiv0_handle_sigfpe(ldiv0_keep_record, NULL); }

/* Whether `got`, handed to a handler, is the record the routine promises
 * from this process with effective uid `euid`, as far as it can be trusted. */
static inline int ldiv0_record_is_ours(const siginfo_t *got, uint32_t euid)
{
    unsigned char want[ldiv0_record_bytes];
    ldiv0_expected_record(want, (uint32_t)getpid(), euid);
    return ldiv0_first_difference(got, want, ldiv0_trusted_bytes()) < 0;
}
#endif

#endif
