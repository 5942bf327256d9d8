// SPDX-License-Identifier: 0BSD
// refuse_queuing REFUSAL COMMAND [ARG...]: runs COMMAND under the seccomp
// filter REFUSAL names (both_eperm, process_enosys, ...: see kRefusals), and
// tells it which in AEABI_LDIV0_TEST_QUEUING_REFUSED.  Built for the build
// machine: qemu-user cannot install a seccomp filter inside its guest, but one
// installed before qemu-arm starts reaches every system call the guest makes.
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>

#include "support.h"

int main(int argc, char **argv)
{
    const ldiv0_test::Refusal *refusal = argc >= 3 ? ldiv0_test::refusal_named(argv[1]) : nullptr;
    if (refusal == nullptr) {
        std::fprintf(stderr, "usage: refuse_queuing REFUSAL COMMAND [ARG...]\n");
        return 2;
    }
    if (setenv("AEABI_LDIV0_TEST_QUEUING_REFUSED", refusal->name, 1) != 0 ||
        !ldiv0_test::refuse_signal_queuing(*refusal)) {
        std::fprintf(stderr, "refuse_queuing: %s\n", strerror(errno));
        return 2;
    }
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "refuse_queuing: %s: %s\n", argv[2], strerror(errno));
    return 2;
}
