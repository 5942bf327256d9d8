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
// so any number of threads may be in here at once.  On ARM it makes its
// system calls itself and asks the C library for nothing but memset and
// errno's location; errno is the caller's throughout, and is set only when
// nothing could be queued, to the last refusal.

#include <aeabi_ldiv0.h>

#include <signal.h>
#include <string.h>

// Exported, as the run-time ABI's routine is; built with AEABI_LDIV0_HIDDEN,
// kept to the module it is linked into instead: the copy that a specs file
// links into each shared library of a distribution, so that none of them
// grows an interface no other module should bind to.
#if defined(AEABI_LDIV0_HIDDEN)
#define AEABI_LDIV0_VISIBILITY "hidden"
#define AEABI_LDIV0_HIDE ".hidden __aeabi_ldiv0"
#else
#define AEABI_LDIV0_VISIBILITY "default"
#define AEABI_LDIV0_HIDE ""
#endif

#if defined(__arm__)
#include <asm/unistd.h>

// The object is ARM code for ARMv4 with no floating point, whatever the
// compiler was told to build for (a builder's CXXFLAGS, a toolchain file's):
// so it says, and the assembler holds the code below to it.  Built with
// AEABI_LDIV0_ARCH, it is for that architecture instead.  No argument or
// result of the routine, nor of anything it calls, is floating point, so the
// object suits programs of either calling convention, soft-float (armel) and
// hard-float (armhf): it says so, as the EABI lets an object say, or a
// hard-float link refuses it.
#if defined(__ARMEB__)
#error "__aeabi_ldiv0 is for little-endian ARM"
#endif
#ifndef AEABI_LDIV0_ARCH
#define AEABI_LDIV0_ARCH armv4
#endif
#define AEABI_LDIV0_STRING(x) #x
#define AEABI_LDIV0_NUMBER(x) AEABI_LDIV0_STRING(x)
asm(".arch " AEABI_LDIV0_NUMBER(AEABI_LDIV0_ARCH) "\n"
    ".fpu softvfp\n"
    ".eabi_attribute Tag_ABI_VFP_args, 3");

// A section tied to another (SHF_LINK_ORDER) and in the routine's group:
// the GNU assembler takes the section it is tied to before the group,
// clang's own assembler after it.
#if defined(__clang__)
#define AEABI_LDIV0_TIED_TO(section) "__aeabi_ldiv0, comdat, " section
#else
#define AEABI_LDIV0_TIED_TO(section) section ", __aeabi_ldiv0, comdat"
#endif

// The record as the code below writes it.
static_assert(sizeof(siginfo_t) == 128, "a record is 128 bytes");
static_assert(SIGFPE == 8 && FPE_INTDIV == 1, "SIGFPE and FPE_INTDIV are 8 and 1");
static_assert(__builtin_offsetof(siginfo_t, si_signo) == 0 && __builtin_offsetof(siginfo_t, si_code) == 8 &&
                  __builtin_offsetof(siginfo_t, si_pid) == 12 && __builtin_offsetof(siginfo_t, si_uid) == 16,
              "si_signo, si_code, si_pid and si_uid lie at 0, 8, 12 and 16");

// The routine, in ARM code, a step for each line of the table:
//
//   clear the record           memset, over its whole size, so that a handler
//                              sees zero in every field not set here, whatever
//                              this stack held before
//   si_signo, si_pid, si_uid,  the ids as the kernel gives them: a refusal of
//   si_code                    either (-4095..-1, a sandbox's) ends the call,
//                              since a record never carries an id the kernel
//                              did not give
//   queue to the process       rt_sigqueueinfo, to the process the record
//                              names, read once
//   or else to the thread      gettid, rt_tgsigqueueinfo
//   errno                      the last refusal, if nothing could be queued
//
// The system calls are its own (EABI: number in r7, `svc #0`, result in r0):
// no C library wrapper sets errno on the way, so errno is the caller's at
// every instant, and nothing is asked of the C library but memset and
// errno's location.
//
// One pid serves the record and the queue: a handler of another signal may
// fork inside this call, and a child that read its own pid would queue itself
// a record naming its parent; such a child's queue is refused instead (the
// record is not its own).  Linux accepts a record with a fault code for a
// whole process only from the thread whose id is the process id, and answers
// EPERM to every other; a sandbox may refuse the call outright.  Whatever the
// reason, the kernel still lets a thread queue such a record to itself, so
// that is where the report goes next.
//
// The record lives in this frame, below the value (r0:r1, with r2 for the
// 8-byte alignment the calls expect) and the registers it uses.  The signal
// is delivered as a queuing call returns, in this frame, so the frame is
// described for unwinders (a crash reporter's backtrace in a SIGFPE handler,
// a C++ exception thrown from it) by the index entry below: from there the
// caller's own entries lead on, since the division routines left no frame.
// Debuggers read DWARF instead: the call-frame information below gives them
// the frame at every instruction, in .debug_frame, which nothing loads.
//
// The routine, its index entry, its call-frame information and its note are
// one COMDAT group named after it: a link that is handed the object twice
// (the library named twice on a command line, as build systems do; a
// relocatable object that took it, linked with the library again) keeps the
// first copy and drops the other whole, symbol and frame description too,
// rather than failing on a second definition or leaving a debugger a second
// description of the same code.  The assemblers' own CFI directives would
// put the description outside the group, so it is written out here.
//
// The division routines jump here rather than call, so this returns straight
// into the program's own code, ARM or Thumb, on whatever core it runs.
// Loading pc switches back to Thumb only from ARMv5T on and `mov pc, lr`
// only from ARMv7, so a Thumb caller (lr odd) gets BX, which ARMv4T has; an
// ARM caller, the only kind an ARMv4 core has and one with no BX, gets
// `mov pc, lr`.  The BX is spelled as its instruction word: the linker's
// --fix-v4bx, which gcc passes for ARMv4 programs, would turn a marked one
// into `mov pc, lr`.  r2:r3 carry the remainder beside the quotient back from
// the division routines, which on a division by zero hand back what is left
// there: zero, set last, so that no register used here can show through.
asm(R"(
        .pushsection .text.__aeabi_ldiv0, "axG", %progbits, __aeabi_ldiv0, comdat
        .arm
        .p2align 2
        .globl  __aeabi_ldiv0
        )" AEABI_LDIV0_HIDE R"(
        .type   __aeabi_ldiv0, %function
__aeabi_ldiv0:
.Laeabi_ldiv0:
        .reloc  ., R_ARM_NONE, .Laeabi_ldiv0_note
        push    {r0, r1, r2, r4, r7, lr}
.Lcfa_pushed:
        sub     sp, sp, #128            @ the record, at sp
.Lcfa_record:
        mov     r0, sp
        mov     r1, #0
        mov     r2, #128
        bl      memset
        mov     r1, #8                  @ si_signo: SIGFPE
        str     r1, [sp]
        mov     r7, #)" AEABI_LDIV0_NUMBER(__NR_getpid) R"(
        svc     #0
        cmn     r0, #4096               @ refused: -4095..-1
        bhi     2f
        mov     r4, r0                  @ si_pid, and the queue's target
        str     r0, [sp, #12]
        mov     r7, #)" AEABI_LDIV0_NUMBER(__NR_geteuid32) R"(
        svc     #0
        cmn     r0, #4096
        bhi     2f
        str     r0, [sp, #16]           @ si_uid
        mov     r0, #1                  @ si_code: FPE_INTDIV
        str     r0, [sp, #8]
        mov     r0, r4                  @ rt_sigqueueinfo(pid, SIGFPE, record)
        mov     r1, #8
        mov     r2, sp
        mov     r7, #)" AEABI_LDIV0_NUMBER(__NR_rt_sigqueueinfo) R"(
        svc     #0
        cmp     r0, #0
        beq     3f
        mov     r7, #)" AEABI_LDIV0_NUMBER(__NR_gettid) R"(
        svc     #0
        movs    r1, r0                  @ rt_tgsigqueueinfo(pid, tid, SIGFPE, record)
        bmi     2f
        mov     r0, r4
        mov     r2, #8
        mov     r3, sp
        mov     r7, #)" AEABI_LDIV0_NUMBER(__NR_rt_tgsigqueueinfo & ~0xff) R"(
        orr     r7, r7, #)" AEABI_LDIV0_NUMBER(__NR_rt_tgsigqueueinfo & 0xff) R"(
        svc     #0
        cmp     r0, #0
        beq     3f
2:      rsb     r4, r0, #0              @ nothing queued: errno = the refusal
        bl      __errno_location
        str     r4, [r0]
3:      add     sp, sp, #128
.Lcfa_unrecord:
        pop     {r0, r1, r2, r4, r7, lr}
.Lcfa_popped:
        mov     r2, #0                  @ the remainder
        mov     r3, #0
        tst     lr, #1
        moveq   pc, lr
        .inst   0xe12fff1e              @ bx lr
.Laeabi_ldiv0_end:
        .size   __aeabi_ldiv0, . - __aeabi_ldiv0
        .popsection

        .pushsection .ARM.exidx.text.__aeabi_ldiv0, "aoG", %0x70000001, )" AEABI_LDIV0_TIED_TO(".text.__aeabi_ldiv0") R"(
        .p2align 2
        .reloc  ., R_ARM_PREL31, .Laeabi_ldiv0
        .long   0
        .long   0x80228409
        .popsection

        .pushsection .debug_frame, "G", %progbits, __aeabi_ldiv0, comdat
        .p2align 2
.Laeabi_ldiv0_cie:
        .long   3f - 1f                 @ the CIE
1:      .long   0xffffffff
        .byte   1                       @ version
        .asciz  ""                      @ no augmentation
        .uleb128 1                      @ code alignment: advances in bytes
        .sleb128 -4                     @ data alignment
        .uleb128 14                     @ the return address is in lr
        .byte   0x0c, 13, 0             @ DW_CFA_def_cfa: sp + 0
        .p2align 2
3:      .long   3f - 1f                 @ the FDE
1:      .long   .Laeabi_ldiv0_cie
        .long   .Laeabi_ldiv0
        .long   .Laeabi_ldiv0_end - .Laeabi_ldiv0
        .byte   0x04                    @ DW_CFA_advance_loc4, past the push
        .long   .Lcfa_pushed - .Laeabi_ldiv0
        .byte   0x0e, 24                @ DW_CFA_def_cfa_offset: 24
        .byte   0x84, 3                 @ DW_CFA_offset: r4 at cfa - 12
        .byte   0x87, 2                 @ r7 at cfa - 8
        .byte   0x8e, 1                 @ lr at cfa - 4
        .byte   0x04                    @ past the record's sub
        .long   .Lcfa_record - .Lcfa_pushed
        .byte   0x0e, 152, 1            @ DW_CFA_def_cfa_offset: 152
        .byte   0x04                    @ past the record's add
        .long   .Lcfa_unrecord - .Lcfa_record
        .byte   0x0e, 24
        .byte   0x04                    @ past the pop
        .long   .Lcfa_popped - .Lcfa_unrecord
        .byte   0x0e, 0
        .byte   0xc4, 0xc7, 0xce        @ DW_CFA_restore: r4, r7, lr
        .p2align 2
3:
        .popsection
)");
// That entry, in the compact form (personality 0) that names no personality
// routine, so that it brings no unwinder into a program that has none:
// vsp += 140 (the record, r0-r2), pop {r4, r7, lr}, and return to lr.

// A note that says a program or shared library carries this routine, and
// which release: aeabi-ldiv0-check reads it, with or without symbols or
// section headers (the note is allocated, so the linker gives it a PT_NOTE).
// Tied to the routine's section (SHF_LINK_ORDER) and its group, and referred
// to from it, so that every linker keeps it exactly when it keeps the
// routine, once.  Its description is the release, NUL-terminated, and then,
// 4-byte aligned, where the routine lies relative to that word (resolved by
// the linker, so nothing for the dynamic linker to do): the checker holds
// the file's __aeabi_ldiv0 to that address, so a program whose symbol is
// another's (the object stripped of its global, say) is not taken for one
// that carries this routine.
asm(R"(
        .pushsection .aeabi_ldiv0.note, "aoG", %note, )" AEABI_LDIV0_TIED_TO("__aeabi_ldiv0") R"(
        .p2align 2
.Laeabi_ldiv0_note:
        .long   2f - 1f
        .long   4f - 3f
        .long   1
1:      .asciz  "aeabi_ldiv0"
2:      .p2align 2
3:      .asciz  ")" AEABI_LDIV0_VERSION R"("
        .p2align 2
        .long   .Laeabi_ldiv0 - .
4:      .p2align 2
        .popsection
)");
#else
// Elsewhere the CPU divides by itself and nothing calls this but code that
// names it: a stand-in for the tests, through the C library.
#include <unistd.h>

#include "sigqueueinfo.h"

__attribute__((visibility(AEABI_LDIV0_VISIBILITY)))
long long __aeabi_ldiv0(long long value)
{
    siginfo_t info;
    memset(&info, 0, sizeof info);
    info.si_signo = SIGFPE;
    info.si_pid = getpid();
    info.si_uid = geteuid();
    info.si_code = FPE_INTDIV;
    sigqueueinfo(info.si_pid, &info);
    return value;
}
#endif
