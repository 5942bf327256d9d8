// refuse_queuing COMMAND [ARG...]: runs COMMAND with rt_sigqueueinfo and
// rt_tgsigqueueinfo refused with EPERM.  Built for the build machine: qemu-user
// cannot install a seccomp filter inside its guest, but one installed before
// qemu-arm starts reaches every system call the guest makes.
#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>

#include "support.h"

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: refuse_queuing COMMAND [ARG...]\n");
        return 2;
    }
    if (!ldiv0_test::refuse_signal_queuing()) {
        std::fprintf(stderr, "refuse_queuing: seccomp: %s\n", strerror(errno));
        return 2;
    }
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "refuse_queuing: %s: %s\n", argv[1], strerror(errno));
    return 2;
}
