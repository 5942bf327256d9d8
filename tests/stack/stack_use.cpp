// SPDX-License-Identifier: 0BSD
// How much stack one call takes beyond a bare system call, and what that
// leaves of an alternate signal stack of MINSIGSTKSZ.  Each call is made on a
// stack of our own, filled with a pattern first; what it used is how far
// down the pattern was overwritten.  Prints the figures, and exits non-zero
// if a call takes more than this library promises (kMostBeyondBare).
#include <aeabi_ldiv0.h>

#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support.h"

namespace {

// What one call may take beyond a bare system call, the first call of a
// dynamically linked program (which binds the C library's functions on the
// way) aside.
const std::size_t kMostBeyondBare = 512;
const unsigned char kPattern = 0xa5;

std::size_t used_of(const std::vector<unsigned char> &stack)
{
    std::size_t untouched = 0;
    while (untouched < stack.size() && stack[untouched] == kPattern)
        ++untouched;
    return stack.size() - untouched;
}

void *run(void *what)
{
    reinterpret_cast<void (*)()>(what)();
    return nullptr;
}

// The stack a thread running `what` used, thread start and end included.
std::size_t used_by(void (*what)())
{
    std::vector<unsigned char> stack(256 * 1024, kPattern);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack.data(), stack.size());
    pthread_t thread;
    pthread_create(&thread, &attributes, run, reinterpret_cast<void *>(what));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return used_of(stack);
}

void bare() { syscall(SYS_getpid); }
void one_call() { __aeabi_ldiv0(0x0123456789abcdef); }
void on_sigfpe(int, siginfo_t *, void *) {}

// A handler on the alternate stack that divides by zero itself, once.
volatile sig_atomic_t depth = 0;
void dividing_handler(int, siginfo_t *, void *)
{
    if (depth++ == 0)
        __aeabi_ldiv0(1);
}

// MINSIGSTKSZ as ARM's and x86's headers long fixed it.  (With _GNU_SOURCE
// glibc now makes the macro a sysconf call, which may answer more.)
const std::size_t kMinSigStkSz = 2048;

// How much of an alternate stack of kMinSigStkSz bytes a SIGFPE handler uses
// that divides by zero once more, with or without SA_NODEFER; more than
// kMinSigStkSz means it overflowed (into room left below it to measure how
// far); 0 if the process died of it.
std::size_t alternate_stack_used(bool nodefer)
{
    std::vector<unsigned char> room(kMinSigStkSz + 16384, kPattern);
    int measured[2];
    if (pipe(measured) != 0)
        return 0;
    const pid_t child = fork();
    if (child == 0) {
        ldiv0_test::no_core_dumps();
        stack_t alternate = {};
        alternate.ss_sp = room.data() + room.size() - kMinSigStkSz;
        alternate.ss_size = kMinSigStkSz;
        sigaltstack(&alternate, nullptr);
        ldiv0_test::set_action(SIGFPE, dividing_handler, SA_ONSTACK | (nodefer ? SA_NODEFER : 0));
        __aeabi_ldiv0(0);
        const std::size_t used = used_of(room);
        _exit(write(measured[1], &used, sizeof used) == sizeof used ? 0 : 1);
    }
    close(measured[1]);
    std::size_t used = 0;
    const bool told = read(measured[0], &used, sizeof used) == sizeof used;
    close(measured[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return told && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? used : 0;
}

}  // namespace

int main()
{
    // The first call measured first, before anything else binds what the
    // routine calls; the bare system call once its own binding is done.
    ldiv0_test::set_action(SIGFPE, SIG_IGN);
    const long first = static_cast<long>(used_by(one_call));
    used_by(bare);
    const long base = static_cast<long>(used_by(bare));
    const long ignored = static_cast<long>(used_by(one_call));
    ldiv0_test::set_action(SIGFPE, on_sigfpe);
    const long handled = static_cast<long>(used_by(one_call));

    printf("figure: stack: a bare getpid %ld bytes, one call %ld more (SIGFPE ignored; the first "
           "call %ld more), %ld more with a handler that returns (the kernel's signal frame "
           "included)\n",
           base, ignored - base, first - base, handled - base);
    const std::size_t deferred = alternate_stack_used(false);
    const std::size_t nested = alternate_stack_used(true);
    auto described = [](std::size_t used) {
        if (used == 0)
            return std::string("died");
        return "used " + std::to_string(used) + " bytes" +
               (used > kMinSigStkSz ? " (it overflowed)" : "");
    };
    printf("figure: stack: on an alternate stack of MINSIGSTKSZ (%zu bytes), a SIGFPE handler "
           "that divides by zero once %s; with SA_NODEFER it %s\n",
           kMinSigStkSz, described(deferred).c_str(), described(nested).c_str());
    if (ignored - base > static_cast<long>(kMostBeyondBare)) {
        printf("FAILED: one call takes %ld bytes beyond a bare system call, more than %zu\n",
               ignored - base, kMostBeyondBare);
        return 1;
    }
    return 0;
}
