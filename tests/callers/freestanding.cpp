// SPDX-License-Identifier: 0BSD
// The installed library called from ARM and from Thumb code, on every core
// from ARMv4 on.  ARMv4 (StrongARM) and ARMv4T have no ARM Linux C library
// any more, so this program has none: it brings its own start-up, raw EABI
// system calls, and the few C library functions that the library calls
// (memset, getpid, geteuid, syscall, __errno_location).  Its 64-bit
// divisions are the toolchain's own routines, from libgcc.  It checks the
// values that come back, by name and through a division (a remainder of 0),
// the record a SA_SIGINFO handler is handed, and that it goes on after each
// return: it writes one line per failed check and a summary, and exits with
// the number of failures.
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include <aeabi_ldiv0.h>

#include "record.h"
#include "system_call.h"
#include "values.h"

namespace {

// Linux EABI system call numbers.
const long kExitGroup = 248;
const long kWrite = 4;
const long kGetpid = 20;
const long kGeteuid32 = 201;  // the 32-bit one: the 16-bit geteuid is 49
const long kRtSigaction = 174;
const long kRtSigreturn = 173;
const int kSigfpe = 8;
const unsigned long kSaSiginfo = 0x4;
const unsigned long kSaRestorer = 0x04000000;
void *const kSigIgn = reinterpret_cast<void *>(1);

using ldiv0_test::system_call;

int error_number;

}  // namespace

// What the library expects of the C library.
extern "C" {

// Through a volatile pointer, so that no compiler turns the loop back into
// a call to memset.
void *memset(void *destination, int byte, size_t length)
{
    volatile unsigned char *p = static_cast<unsigned char *>(destination);
    while (length-- > 0)
        *p++ = static_cast<unsigned char>(byte);
    return destination;
}

int *__errno_location() { return &error_number; }

int getpid() { return static_cast<int>(system_call(kGetpid)); }

unsigned geteuid() { return static_cast<unsigned>(system_call(kGeteuid32)); }

long syscall(long number, ...)
{
    va_list arguments;
    va_start(arguments, number);
    long a[6];
    for (long &argument : a)
        argument = va_arg(arguments, long);
    va_end(arguments);
    const long result = system_call(number, a[0], a[1], a[2], a[3], a[4], a[5]);
    if (result < 0 && result > -4096) {
        error_number = static_cast<int>(-result);
        return -1;
    }
    return result;
}

}  // extern "C"

namespace {

// The kernel's struct sigaction on ARM.
struct KernelSigaction {
    void *handler;
    unsigned long flags;
    void *restorer;
    uint32_t mask[2];
};

unsigned char seen[ldiv0_record_bytes];
volatile int deliveries;

void on_sigfpe(int, void *info, void *)
{
    const unsigned char *record = static_cast<const unsigned char *>(info);
    for (size_t i = 0; i < ldiv0_record_bytes; ++i)
        seen[i] = record[i];
    deliveries = deliveries + 1;
}

// The kernel's signal frame is at sp when the handler returns here, so this
// is nothing but the system call.  `movs` assembles in ARM and Thumb alike.
extern "C" __attribute__((naked)) void restore_from_handler()
{
    asm volatile("movs r7, %0\n\tswi #0" : : "I"(kRtSigreturn));
}

void set_sigfpe(void *handler, unsigned long flags)
{
    KernelSigaction action = {handler, flags, nullptr, {0, 0}};
    if (flags & kSaSiginfo) {
        action.flags |= kSaRestorer;
        action.restorer = reinterpret_cast<void *>(restore_from_handler);
    }
    system_call(kRtSigaction, kSigfpe, reinterpret_cast<long>(&action), 0, sizeof action.mask);
}

size_t length_of(const char *text)
{
    size_t n = 0;
    while (text[n] != '\0')
        ++n;
    return n;
}

void say(const char *text) { system_call(kWrite, 1, reinterpret_cast<long>(text), length_of(text)); }

void say_hex(uint64_t value)
{
    char text[19] = "0x";
    for (int i = 0; i < 16; ++i)
        text[2 + i] = "0123456789abcdef"[(value >> (60 - 4 * i)) & 0xf];
    text[18] = '\0';
    say(text);
}

// By subtraction: Thumb code would divide by ten in libgcc, whose 32-bit
// division brings its own division-by-zero routine along.
void say_number(unsigned value)
{
    const unsigned kPowers[] = {1000000000, 100000000, 10000000, 1000000, 100000,
                                10000,      1000,      100,      10,      1};
    char text[11];
    size_t at = 0;
    for (unsigned power : kPowers) {
        char digit = '0';
        while (value >= power) {
            value -= power;
            ++digit;
        }
        if (digit != '0' || at > 0 || power == 1)
            text[at++] = digit;
    }
    text[at] = '\0';
    say(text);
}

unsigned checks;
unsigned failures;

void check(bool good, const char *what, uint64_t value)
{
    ++checks;
    if (good)
        return;
    ++failures;
    say("FAILED: ");
    say(what);
    say(" (value ");
    say_hex(value);
    say(")\n");
}

// Leaves a pattern where the routine's frame will be, so that a record that
// is not cleared shows in the handler.
__attribute__((noinline)) void scribble_stack()
{
    volatile unsigned char junk[512];
    for (size_t i = 0; i < sizeof junk; ++i)
        junk[i] = 0xa5;
}

void check_ignored()
{
    set_sigfpe(kSigIgn, 0);
    for (uint64_t value : kValues) {
        error_number = 1234;
        const uint64_t back = static_cast<uint64_t>(__aeabi_ldiv0(static_cast<long long>(value)));
        check(back == value, "ignored: the value came back changed", value);
        check(error_number == 1234, "ignored: errno changed", value);
    }
}

// As far as qemu-user, where this program runs, hands a handler the record:
// up to si_value.
bool seen_is(const unsigned char *want)
{
    return ldiv0_first_difference(seen, want, ldiv0_layout().up_to_si_value) < 0;
}

void check_handled(const unsigned char *want)
{
    set_sigfpe(reinterpret_cast<void *>(on_sigfpe), kSaSiginfo);
    for (uint64_t value : kValues) {
        const int before = deliveries;
        scribble_stack();
        const uint64_t back = static_cast<uint64_t>(__aeabi_ldiv0(static_cast<long long>(value)));
        check(back == value, "handled: the value came back changed", value);
        check(deliveries == before + 1, "handled: the handler did not run once", value);
        check(seen_is(want), "handled: the record is not the promised one", value);
    }
}

// The program's own divisions by zero, through the toolchain's routines.
// Kept behind volatiles so that the compiler cannot fold them away.
volatile int64_t signed_dividend = -1234567890123;
volatile uint64_t unsigned_dividend = 0xfedcba9876543210;
volatile int64_t signed_zero = 0;
volatile uint64_t unsigned_zero = 0;

struct Division {
    const char *name;
    uint64_t (*divide)();
    bool remainder;
};

const Division kDivisions[] = {
    {"signed quotient", [] { return static_cast<uint64_t>(signed_dividend / signed_zero); }, false},
    {"signed remainder", [] { return static_cast<uint64_t>(signed_dividend % signed_zero); }, true},
    {"unsigned quotient", [] { return unsigned_dividend / unsigned_zero; }, false},
    {"unsigned remainder", [] { return unsigned_dividend % unsigned_zero; }, true},
};

void check_divisions(const unsigned char *want)
{
    set_sigfpe(reinterpret_cast<void *>(on_sigfpe), kSaSiginfo);
    for (const Division &division : kDivisions) {
        const int before = deliveries;
        const unsigned failed_before = failures;
        scribble_stack();
        const uint64_t result = division.divide();
        check(deliveries == before + 1, "division: the handler did not run once", result);
        check(seen_is(want), "division: the record is not the promised one", result);
        if (division.remainder)
            check(result == 0, "division: a remainder by zero is not 0", result);
        if (failures != failed_before) {
            say("  (in the ");
            say(division.name);
            say(")\n");
        }
    }
}

}  // namespace

extern "C" [[noreturn]] void run_checks()
{
    unsigned char want[ldiv0_record_bytes];
    ldiv0_expected_record(want, static_cast<uint32_t>(getpid()), geteuid());
    check_ignored();
    check_handled(want);
    check_divisions(want);
    say("figure: callers: ");
    say_number(checks - failures);
    say(" of ");
    say_number(checks);
    say(" checks passed\n");
    system_call(kExitGroup, failures < 100 ? failures : 100);
    __builtin_unreachable();
}

// The kernel starts us with sp 8-byte aligned at argc, in ARM or in Thumb
// state as the entry address says; nothing else is needed of it.
extern "C" [[noreturn]] void _start() { run_checks(); }
