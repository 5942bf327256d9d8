// SPDX-License-Identifier: 0BSD
#include "as_pid1.h"

#include <aeabi_ldiv0.h>

#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "support.h"

namespace ldiv0_test {

// Makes its checks in two scopes, first with SIGFPE at its default disposition and then with a
// recorder's handler in place. Each result goes through the check lambda, which counts it and
// carries on after a failure.
int check_as_pid1()
{
    int checks = 0;
    int failures = 0;
    auto check = [&](bool good, const std::string &what) {
        ++checks;
        if (!good) {
            ++failures;
            printf("FAILED as PID 1: %s\n", what.c_str());
        }
    };

    // A wrong pid is only counted, and the checks go on; outside PID 1 the default disposition
    // would then let SIGFPE end the process.
    check(getpid() == 1, "this process is pid " + std::to_string(getpid()) + ", not 1");
    {
        // Had the kernel delivered any of these, the process would have
        // ended here by SIGFPE.
        ScopedSigfpeDisposition keep_default(SIG_DFL);
        check(__aeabi_ldiv0(0x0123456789abcdef) == 0x0123456789abcdef,
              "at SIGFPE's default disposition the value did not come back");
        check(raise(SIGFPE) == 0, "raise(SIGFPE) failed");
        check(kill(getpid(), SIGFPE) == 0, "kill(getpid(), SIGFPE) failed");
    }
    {
        SigfpeRecorder recorder;
        check(__aeabi_ldiv0(-5) == -5, "with a handler the value did not come back");
        check(recorder.wait_for_count(1) && recorder.count() == 1,
              "the handler ran " + std::to_string(recorder.count()) + " times, not once");
        const std::string difference = record_difference(recorder.last(), ldiv0_trusted_bytes());
        // An empty difference means the record matched.
        check(difference.empty(), "the handler's record: " + difference);
    }
    printf("figure: as PID 1, SIGFPE at its default disposition: the division, raise and kill "
           "came back; a handler ran with the record: %d of %d checks passed\n",
           checks - failures, checks);
    // Needed when the caller leaves through _exit, as a forked init does: that does not flush
    // stdio, and lines buffered for a pipe would be lost.
    fflush(stdout);
    return failures;
}

}  // namespace ldiv0_test
