// SPDX-License-Identifier: 0BSD
// One call to the routine between two getppid markers, from the main thread
// or from a worker, with SIGFPE ignored; a tracer outside (qemu-arm -strace)
// lists the system calls in between.
#include <aeabi_ldiv0.h>

#include <signal.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

int marked_call()
{
    syscall(SYS_getppid);
    const long long back = __aeabi_ldiv0(0x0123456789abcdef);
    syscall(SYS_getppid);
    return back == 0x0123456789abcdef ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    signal(SIGFPE, SIG_IGN);
    if (argc > 1 && strcmp(argv[1], "worker") == 0) {
        // The main thread spins, making no system call of its own, while the
        // worker's call is traced: a tracer that cannot tell threads apart
        // sees only the worker's calls between the markers.
        std::atomic<bool> go{false}, done{false};
        int result = 1;
        std::thread worker([&] {
            while (!go.load()) {
            }
            result = marked_call();
            done = true;
        });
        go = true;
        while (!done.load()) {
        }
        worker.join();
        return result;
    }
    return marked_call();
}
