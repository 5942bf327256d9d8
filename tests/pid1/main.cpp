// SPDX-License-Identifier: 0BSD
// Runs the PID 1 checks in a new PID namespace, as its init: the process
// that `unshare --pid --fork` starts, or a container's entry point.  Exit
// status 0 when they hold; 77 (skipped) when no PID namespace can be made
// here.
#include <errno.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "as_pid1.h"
#include "support.h"

int main()
{
    // As root a PID namespace alone; otherwise inside a user namespace of
    // our own, where the kernel allows that.
    if (unshare(CLONE_NEWPID) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) {
        printf("skipped: cannot make a PID namespace here: %s\n", strerror(errno));
        return 77;
    }
    fflush(stdout);
    const pid_t init = fork();
    if (init == 0) {
        ldiv0_test::no_core_dumps();
        _exit(ldiv0_test::check_as_pid1() == 0 ? 0 : 1);
    }
    int status = 0;
    if (init < 0 || waitpid(init, &status, 0) != init) {
        printf("FAILED: no init to wait for: %s\n", strerror(errno));
        return 1;
    }
    if (WIFSIGNALED(status)) {
        printf("FAILED: PID 1 was ended by signal %d (%s)\n", WTERMSIG(status), strsignal(WTERMSIG(status)));
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
