/* SPDX-License-Identifier: 0BSD */
/* The main cases in C, for programs linked against musl (Debian has no C++
 * library for it): values, the handler's record, SIGFPE ignored, the default
 * disposition, a worker thread, the effective uid; and, when the launcher
 * set a seccomp filter before qemu-arm started
 * (AEABI_LDIV0_TEST_QUEUING_REFUSED), the refused queue instead.  Prints a
 * line for each check that fails and a summary; exits with the number of
 * failures. */
#define _GNU_SOURCE
#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "record.h"
#include "values.h"

// Each case calls the routine and hands what it saw to check(), whose totals main() prints and
// turns into the exit status. The cases share one handler, on_sigfpe(), and the variables it
// fills, so they run one after another, and a thread is joined before its results are read. Two
// cases fork, because one expects to be killed and the other changes its uid; a child's verdict
// reaches the parent only through its wait status.
long long __aeabi_ldiv0(long long value);

static int checks, failures;

// A failed check is printed and counted but does not return early, so the checks after it still
// run.
static void check(int good, const char *what, unsigned long long value)
{
    ++checks;
    if (!good) {
        ++failures;
        printf("FAILED: %s (value 0x%016llx)\n", what, value);
    }
}

// A running count that the parent never resets: a case notes it before its call and expects
// exactly one more, or no change, afterwards.
static volatile sig_atomic_t deliveries;
static volatile long taken_by;
static siginfo_t seen;

static void on_sigfpe(int signal_number, siginfo_t *info, void *context)
{
    (void)signal_number;
    (void)context;
    // Copied whole, because info points at storage that is good only while the handler runs.
    memcpy(&seen, info, sizeof seen);
    taken_by = syscall(SYS_gettid);
    // Raised last, so that a count that has gone up means seen and taken_by are already filled in.
    deliveries = deliveries + 1;
}

static void set_sigfpe(int handled)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    if (handled) {
        action.sa_sigaction = on_sigfpe;
        // Without SA_SIGINFO the handler would not be given the siginfo_t it copies.
        action.sa_flags = SA_SIGINFO;
    } else {
        action.sa_handler = SIG_IGN;
    }
    sigaction(SIGFPE, &action, NULL);
}

static void values_and_record(void)
{
    for (int handled = 0; handled <= 1; ++handled) {
        set_sigfpe(handled);
        for (size_t i = 0; i < sizeof kValues / sizeof kValues[0]; ++i) {
            const int before = deliveries;
            // A nonzero marker, so that a call that cleared errno is caught as well as one that
            // stored an error in it.
            errno = ERANGE;
            const unsigned long long back = (unsigned long long)__aeabi_ldiv0((long long)kValues[i]);
            check(back == kValues[i], handled ? "handled: the value came back changed"
                                              : "ignored: the value came back changed", kValues[i]);
            check(errno == ERANGE, "errno changed", kValues[i]);
            if (handled) {
                // Read straight after the call with no wait: the handler must have run by the time
                // the routine returns.
                check(deliveries == before + 1, "handled: the handler did not run once", kValues[i]);
                check(ldiv0_record_is_ours(&seen, geteuid()), "handled: not the promised record", kValues[i]);
            }
        }
    }
}

static void default_disposition_ends_the_process(void)
{
    const pid_t child = fork();
    if (child == 0) {
        struct rlimit none = {0, 0};
        setrlimit(RLIMIT_CORE, &none);
        // The child inherits the handler that values_and_record() left installed, so the default
        // has to be put back here.
        signal(SIGFPE, SIG_DFL);
        __aeabi_ldiv0(1);
        // Reached only when SIGFPE did not end the child; WIFSIGNALED is then false and the
        // parent's check fails. _exit also leaves unwritten any buffered output copied from the
        // parent, which would otherwise appear twice.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    check(WIFSIGNALED(status) && WTERMSIG(status) == SIGFPE,
          "at the default disposition the process was not ended by SIGFPE", 1);
}

// What the worker saw, for the main thread to check after the join. errno is kept per thread, so
// the worker has to copy its own.
struct in_worker {
    long tid;
    long long back;
    int errno_after;
};

static void *call_in_worker(void *argument)
{
    struct in_worker *seen_there = argument;
    seen_there->tid = syscall(SYS_gettid);
    errno = ERANGE;
    seen_there->back = __aeabi_ldiv0(0x1122334455667788);
    seen_there->errno_after = errno;
    return NULL;
}

static void worker_thread_is_reported_to_itself(void)
{
    set_sigfpe(1);
    const int before = deliveries;
    struct in_worker there = {0, 0, 0};
    pthread_t worker;
    pthread_create(&worker, NULL, call_in_worker, &there);
    pthread_join(worker, NULL);
    check(there.back == 0x1122334455667788, "worker: the value came back changed", 0x1122334455667788);
    // The count alone would not do: the main thread shares the handler and could have taken a
    // signal sent to the process.
    check(deliveries == before + 1 && taken_by == there.tid,
          "worker: not reported once, to the worker", 0x1122334455667788);
    check(ldiv0_record_is_ours(&seen, geteuid()), "worker: not the promised record", 0x1122334455667788);
    check(there.errno_after == ERANGE, "worker: errno changed", 0x1122334455667788);
}

// Returns 0 when the case could not run for want of root and 1 when it ran, whether or not its
// check passed.
static int effective_uid_goes_into_the_record(void)
{
    if (geteuid() != 0)
        return 0;
    const pid_t child = fork();
    if (child == 0) {
        // Only the effective uid changes; the real and saved ones stay 0, so a record carrying the
        // real uid would not match 4242.
        if (setresuid(0, 4242, 0) != 0)
            _exit(2);
        set_sigfpe(1);
        deliveries = 0; /* the parent's count came along */
        __aeabi_ldiv0(3);
        // The child's totals are a copy the parent never sees, so the result travels as an exit
        // code: 1 for a wrong count or record, 2 above for a failed setresuid. The parent counts
        // either as one failure.
        _exit(deliveries == 1 && ldiv0_record_is_ours(&seen, 4242) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the record did not carry the effective uid", 3);
    return 1;
}

/* Under the launcher's filter: both_eperm refuses both queues, so nothing
 * arrives and errno says EPERM; process_eperm refuses the process-directed
 * one, so the report goes to the calling thread. */
static void *refused(void *argument)
{
    const int thread_queue_too = *(const int *)argument;
    set_sigfpe(1);
    const int before = deliveries;
    const long tid = syscall(SYS_gettid);
    errno = ERANGE;
    const long long back = __aeabi_ldiv0(0x0102030405060708);
    // Saved before check() runs, since its printf may change errno.
    const int error = errno;
    check(back == 0x0102030405060708, "refused: the value came back changed", 0x0102030405060708);
    if (thread_queue_too) {
        check(error == EPERM, "refused: errno is not EPERM", 0x0102030405060708);
        check(deliveries == before, "refused: a SIGFPE got through", 0x0102030405060708);
    } else {
        check(error == ERANGE, "refused: errno is not the caller's", 0x0102030405060708);
        check(deliveries == before + 1 && taken_by == tid,
              "refused: not reported once, to the calling thread", 0x0102030405060708);
    }
    return NULL;
}

int main(int argc, char **argv)
{
    // The part of argv[0] after its last slash: "/tests/cases" gives "cases", while a bare "cases"
    // gives "musl".
    const char *name = argc > 0 && strrchr(argv[0], '/') ? strrchr(argv[0], '/') + 1 : "musl";
    const char *refusal = getenv("AEABI_LDIV0_TEST_QUEUING_REFUSED");
    int uid_checked = 1;
    if (refusal != NULL) {
        int thread_queue_too = strcmp(refusal, "both_eperm") == 0;
        // An unknown name fails at once, as refused() has expectations for these two refusals
        // alone.
        if (!thread_queue_too && strcmp(refusal, "process_eperm") != 0) {
            printf("FAILED: no case for the refusal %s\n", refusal);
            return 1;
        }
        // The same case runs on the main thread and then on a worker; the join keeps
        // thread_queue_too alive for as long as the worker may read it.
        refused(&thread_queue_too);
        pthread_t worker;
        pthread_create(&worker, NULL, refused, &thread_queue_too);
        pthread_join(worker, NULL);
    } else {
        values_and_record();
        default_disposition_ends_the_process();
        worker_thread_is_reported_to_itself();
        uid_checked = effective_uid_goes_into_the_record();
    }
    printf("figure: %s: %d of %d checks passed%s\n", name, checks - failures, checks,
           refusal != NULL ? " (queue refused)" : "");
    // Not a skip: the other cases ran, and they decide the outcome.
    if (!uid_checked)
        printf("note: the effective uid case needs root; it did not run\n");
    // An exit status keeps only its low 8 bits, so 256 failures would read as 0 without the cap.
    return failures < 100 ? failures : 100;
}
