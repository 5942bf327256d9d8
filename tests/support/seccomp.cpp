// SPDX-License-Identifier: 0BSD
// The seccomp filters that refuse the queuing system calls.  Kept apart from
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

const Refusal kRefusals[] = {
    {"both_eperm", true, EPERM},
    {"both_enosys", true, ENOSYS},
    {"process_eperm", false, EPERM},
    {"process_enosys", false, ENOSYS},
};
const std::size_t kRefusalCount = sizeof kRefusals / sizeof kRefusals[0];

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
    const unsigned refuse = SECCOMP_RET_ERRNO | (static_cast<unsigned>(refusal.error) & SECCOMP_RET_DATA);
    // The second call refused: the queue to a thread, or else the first one
    // again, which never matches there and so lets every other call through.
    const unsigned also = refusal.thread_queue_too ? SYS_rt_tgsigqueueinfo : SYS_rt_sigqueueinfo;
    struct sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rt_sigqueueinfo, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, also, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, refuse),
    };
    struct sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]),
                                program};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace ldiv0_test
