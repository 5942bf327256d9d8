// SPDX-License-Identifier: 0BSD
// __aeabi_ldiv0: called by the run-time ABI's 64-bit division routines when
// the divisor is zero.
//
// Queues SIGFPE with code FPE_INTDIV, the sender's pid and effective uid, to
// the calling process, and returns `value` untouched if control comes back
// (SIGFPE ignored or blocked, or a handler that returns), with zero beside it
// where the division routines find the remainder.  At SIGFPE's default
// disposition the process ends here.
//
// Everything lives in this call's frame: no static data, no heap, no lock,
// so any number of threads may be in here at once.

#include <aeabi_ldiv0.h>

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "sigqueueinfo.h"

// No argument or result of the routine, nor of anything it calls, is
// floating point, so the object suits programs of either calling convention,
// soft-float (armel) and hard-float (armhf): it says so, as the EABI lets an
// object say, or a hard-float link refuses it.
#if defined(__arm__)
asm(".eabi_attribute Tag_ABI_VFP_args, 3");
#endif

// The report itself.  Named for the ARM entry below, which calls it.
static void report_division_by_zero() asm("aeabi_ldiv0_report");

__attribute__((used, noinline))
static void report_division_by_zero()
{
    siginfo_t info;

    // Cleared over its whole size: a handler sees zero in every field we do
    // not set, whatever this stack held before.
    memset(&info, 0, sizeof info);
    info.si_signo = SIGFPE;
    info.si_pid = getpid();
    info.si_uid = geteuid();
    info.si_code = FPE_INTDIV;

    // Queued to the process the record names, read once: a handler of
    // another signal may fork inside this call, and a child that read its
    // own pid here would queue itself a record naming its parent.  Such a
    // child's queue is refused instead (the record is not its own), so no
    // record ever names another process.  A failure to queue has nobody to
    // be reported to: the caller only wants its quotient.
    sigqueueinfo(info.si_pid, &info);
}

#if defined(__arm__)
// The division routines jump here rather than call, so this returns straight
// into the program's own code, ARM or Thumb, on whatever core it runs: that
// return is written out rather than left to the compiler.  Loading pc
// switches back to Thumb only from ARMv5T on and `mov pc, lr` only from
// ARMv7, so a Thumb caller (lr odd) gets BX, which ARMv4T has; an ARM caller,
// the only kind an ARMv4 core has and one with no BX, gets `mov pc, lr`.
// The BX is spelled as its instruction word: the linker's --fix-v4bx, which
// gcc passes for ARMv4 programs, would turn a marked one into `mov pc, lr`.
//
// r2:r3 carry the remainder beside the quotient back from the division
// routines, which on a division by zero hand back what is left there: zero,
// set last, so that no register the report used can show through.  The value
// comes back as it went, kept on the stack (with r2, for the 8-byte
// alignment the report's calls expect).
asm(R"(
        .pushsection .text.__aeabi_ldiv0, "ax", %progbits
        .arm
        .p2align 2
        .globl  __aeabi_ldiv0
        .type   __aeabi_ldiv0, %function
__aeabi_ldiv0:
        .reloc  ., R_ARM_NONE, .Laeabi_ldiv0_note
        push    {r0, r1, r2, lr}
        bl      aeabi_ldiv0_report
        pop     {r0, r1, r2, lr}
        mov     r2, #0
        mov     r3, #0
        tst     lr, #1
        moveq   pc, lr
        .inst   0xe12fff1e
        .size   __aeabi_ldiv0, . - __aeabi_ldiv0
        .popsection
)");

// A note that says a program or shared library carries this routine, and
// which release: aeabi-ldiv0-check reads it, with or without symbols or
// section headers (the note is allocated, so the linker gives it a PT_NOTE).
// Tied to the routine's section (SHF_LINK_ORDER), so that a link that
// collects unused sections keeps it exactly when it keeps the routine.
asm(R"(
        .pushsection .aeabi_ldiv0.note, "ao", %note, __aeabi_ldiv0
        .p2align 2
.Laeabi_ldiv0_note:
        .long   2f - 1f
        .long   4f - 3f
        .long   1
1:      .asciz  "aeabi_ldiv0"
2:      .p2align 2
3:      .asciz  ")" AEABI_LDIV0_VERSION R"("
4:      .p2align 2
        .popsection
)");
#else
// Elsewhere the CPU divides by itself and nothing calls this but code that
// names it; the plain return serves.
__attribute__((visibility("default")))
long long __aeabi_ldiv0(long long value)
{
    report_division_by_zero();
    return value;
}
#endif
