// SPDX-License-Identifier: 0BSD
// The seccomp filters that refuse the routine's system calls.  Kept apart from
// the rest of the support so that the launcher built for the build machine
// (refused/) can take it alone.
#include "support.h"

#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace ldiv0_test {

// Each row pairs the calls to refuse with the errno they fail with; the name is the key for
// refusal_named.
const Refusal kRefusals[] = {
    {"both_eperm", Refusal::kBothQueues, EPERM},
    {"both_enosys", Refusal::kBothQueues, ENOSYS},
    {"process_eperm", Refusal::kProcessQueue, EPERM},
    {"process_enosys", Refusal::kProcessQueue, ENOSYS},
    {"getpid_eperm", Refusal::kPid, EPERM},
    {"geteuid_enosys", Refusal::kUid, ENOSYS},
};
const std::size_t kRefusalCount = sizeof kRefusals / sizeof kRefusals[0];

// Exact match; an unknown name gives null. The result points into the static table, so it is never
// freed.
const Refusal *refusal_named(const char *name)
{
    for (const Refusal &refusal : kRefusals)
        if (strcmp(refusal.name, name) == 0)
            return &refusal;
    return nullptr;
}

bool refuse_signal_queuing(const Refusal &refusal)
{
#if defined(__x86_64__)
    const unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const unsigned arch = AUDIT_ARCH_AARCH64;
#elif defined(__arm__)
    const unsigned arch = AUDIT_ARCH_ARM;
#elif defined(__i386__)
    const unsigned arch = AUDIT_ARCH_I386;
#endif
    // The errno travels in the low 16 bits of the filter's return value: ENOSYS, 38, gives
    // 0x00050026.
    const unsigned refuse = SECCOMP_RET_ERRNO | (static_cast<unsigned>(refusal.error) & SECCOMP_RET_DATA);
#if defined(SYS_geteuid32)
    // The filter compares numbers, so where geteuid32 exists, naming plain geteuid would let the
    // routine's call through.
    const unsigned geteuid_call = SYS_geteuid32;
#else
    const unsigned geteuid_call = SYS_geteuid;
#endif
    // The calls refused: one, or a second one too (the same twice where
    // there is only one).
    unsigned first = SYS_rt_sigqueueinfo;
    unsigned also = SYS_rt_sigqueueinfo;
    switch (refusal.what) {
    case Refusal::kBothQueues:
        also = SYS_rt_tgsigqueueinfo;
        break;
    case Refusal::kPid:
        first = also = SYS_getpid;
        break;
    case Refusal::kUid:
        first = also = geteuid_call;
        break;
    // Both tests then look for rt_sigqueueinfo, so rt_tgsigqueueinfo stays allowed and the queue
    // to the thread can still succeed.
    case Refusal::kProcessQueue:
        break;
    }
    // For getpid_eperm, getpid matches the first test and skips 2, over the second test and ALLOW,
    // to the refusal.
    struct sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, first, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, also, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, refuse),
    };
    struct sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]),
                                program};
    // Without this an unprivileged process may not install a filter. Neither step can be undone,
    // and children inherit both, so call this only in a process given over to the refusal.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace ldiv0_test
