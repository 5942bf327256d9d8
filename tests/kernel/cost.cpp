// SPDX-License-Identifier: 0BSD
// What a call costs on a real kernel, where nothing translates the system
// calls: the routine against its floor (support/floor.h), SIGFPE ignored
// and handled, from the main thread and from a worker (whose queue to the
// process is refused, then queued to the thread), timed side by side in
// short blocks whose order alternates.  Prints the figures and exits 0: a
// measure, not a test.  Booted as one of /init's extra programs.
#include <aeabi_ldiv0.h>

#include <signal.h>
#include <stdio.h>
#include <time.h>

#include <thread>

#include "floor.h"
#include "support.h"

namespace {

volatile long long value = 0x0123456789abcdef;
volatile int kept;

void call_routine() { value = __aeabi_ldiv0(value); }

void call_floor()
{
    siginfo_t info;
    ldiv0_test::report_floor(info);
    kept = info.si_pid;
}

double now_ns()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

// ns per call of each, over `rounds` rounds of a block of 16 of each, the
// two blocks in turn first.
void side_by_side(int rounds, double &routine, double &floor)
{
    const int kBlock = 16;
    void (*const ways[2])() = {call_routine, call_floor};
    double spent[2] = {0, 0};
    for (int round = 0; round < rounds; ++round)
        for (int i = 0; i < 2; ++i) {
            const int way = (round + i) % 2;
            const double start = now_ns();
            for (int k = 0; k < kBlock; ++k)
                ways[way]();
            spent[way] += now_ns() - start;
        }
    routine = spent[0] / (rounds * kBlock);
    floor = spent[1] / (rounds * kBlock);
}

void on_sigfpe(int, siginfo_t *, void *) {}

}  // namespace

int main()
{
    const int kRounds = 300;
    for (int handled = 0; handled < 2; ++handled) {
        if (handled)
            ldiv0_test::set_action(SIGFPE, on_sigfpe);
        else
            ldiv0_test::set_action(SIGFPE, SIG_IGN);
        for (int worker = 0; worker < 2; ++worker) {
            double routine = 0, floor = 0;
            if (worker) {
                std::thread thread([&] { side_by_side(kRounds, routine, floor); });
                thread.join();
            } else {
                side_by_side(kRounds, routine, floor);
            }
            printf("figure: cost: SIGFPE %s, %s thread: routine %.0f ns, floor %.0f ns, routine/floor %.3f\n",
                   handled ? "handled" : "ignored", worker ? "a worker" : "the main", routine, floor,
                   routine / floor);
        }
    }
    return 0;
}
