/* SPDX-License-Identifier: 0BSD */
/* What a crash reporter sees: a SA_SIGINFO SIGFPE handler that calls
 * backtrace() and _Unwind_Backtrace, after a 64-bit division by zero in
 * divide_here(), called from main; and, as the control, after raise(SIGFPE)
 * in raise_here().  Each walk must reach the function that divided and go on
 * to main.  Compiled as C and as C++ (-x c++), with -funwind-tables; as C++
 * (built with -fnon-call-exceptions) it then throws from the handler, and
 * main must catch it.  Exit status 0 when every check held; each check says
 * how it went. */
#include <execinfo.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <unwind.h>

#include "record.h"

enum { kFrames = 64 };

/* Where each walk went: the return addresses it listed. */
static void *by_backtrace[kFrames];
static volatile int by_backtrace_count;
static uintptr_t by_unwinder[kFrames];
static volatile int by_unwinder_count;

/* Where the function under test returns to in main (so a walk that lists it
 * went through that function's frame), and where that function lies. */
static volatile uintptr_t into_main;
static volatile int throw_from_handler;

volatile long long dividend = 1000000007, zero = 0, quotient;

static _Unwind_Reason_Code step(struct _Unwind_Context *context, void *unused)
{
    (void)unused;
    if (by_unwinder_count < kFrames)
        by_unwinder[by_unwinder_count++] = (uintptr_t)_Unwind_GetIP(context);
    return _URC_NO_REASON;
}

#ifdef __cplusplus
struct Thrown {
    int signal_number;
};
#endif

static void on_sigfpe(int signal_number, siginfo_t *info, void *context)
{
    (void)info;
    (void)context;
    by_backtrace_count = backtrace(by_backtrace, kFrames);
    by_unwinder_count = 0;
    _Unwind_Backtrace(step, NULL);
#ifdef __cplusplus
    if (throw_from_handler)
        throw Thrown{signal_number};
#else
    (void)signal_number;
#endif
}

#define RETURN_ADDRESS() ((uintptr_t)__builtin_return_address(0) & ~(uintptr_t)1)

__attribute__((noinline)) static void divide_here(void)
{
    into_main = RETURN_ADDRESS();
    quotient = dividend / zero;
}

__attribute__((noinline)) static void raise_here(void)
{
    into_main = RETURN_ADDRESS();
    raise(SIGFPE);
}

/* Whether a walk listed main's return address: it went through the frame
 * of the function under test, on to its caller. */
static int lists(const uintptr_t *frames, int count, uintptr_t address)
{
    for (int i = 0; i < count; ++i)
        if ((frames[i] & ~(uintptr_t)1) == address)
            return 1;
    return 0;
}

static int check(const char *what, void (*function)(void))
{
    by_backtrace_count = 0;
    by_unwinder_count = 0;
    function();
    uintptr_t listed[kFrames];
    for (int i = 0; i < by_backtrace_count; ++i)
        listed[i] = (uintptr_t)by_backtrace[i];
    const int backtrace_ok = lists(listed, by_backtrace_count, into_main);
    const int unwinder_ok = lists(by_unwinder, by_unwinder_count, into_main);
    printf("%s: backtrace() %d frames, %s main; _Unwind_Backtrace %d frames, %s main\n", what,
           (int)by_backtrace_count, backtrace_ok ? "through to" : "NOT through to",
           (int)by_unwinder_count, unwinder_ok ? "through to" : "NOT through to");
    return backtrace_ok && unwinder_ok ? 0 : 1;
}

int main(void)
{
    ldiv0_handle_sigfpe(on_sigfpe, NULL);
    int failures = check("raise(SIGFPE)", raise_here) + check("a 64-bit division by zero", divide_here);
#ifdef __cplusplus
    throw_from_handler = 1;
    int caught = 0;
    try {
        divide_here();
    } catch (const Thrown &thrown) {
        caught = thrown.signal_number == SIGFPE;
    }
    printf("a C++ exception thrown from the SIGFPE handler: %s in main\n", caught ? "caught" : "NOT caught");
    failures += !caught;
#endif
    return failures == 0 ? 0 : 1;
}
