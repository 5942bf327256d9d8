// SPDX-License-Identifier: 0BSD
// What one call costs, against the least that the same report can cost (the
// floor, its platform work written out inline: support/floor.h), and against
// raise(SIGFPE) and kill(getpid(), SIGFPE), which carry no record of their
// own.  With SIGFPE ignored and with a SA_SIGINFO handler
// that returns, from 1, 2, 4 and 8 threads at once.
//
// A system call's cost drifts by tens of percent over seconds on a shared
// machine, far more than the routine adds to it.  So the four are measured
// side by side: each iteration times a short block of each, in an order that
// changes from round to round, and every thread reports the time per call of
// its own calls.
#include <aeabi_ldiv0.h>

#include <signal.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "floor.h"
#include "support.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void on_sigfpe(int, siginfo_t *, void *) {}

// qemu-user (7.2) dies when a process-directed SIGFPE meets a handler in a
// program with several threads, so kill is left out there.
bool leave_out_kill;

void ignore_sigfpe(const benchmark::State &)
{
    leave_out_kill = false;
    ldiv0_test::set_action(SIGFPE, SIG_IGN);
}

void handle_sigfpe(const benchmark::State &state)
{
    leave_out_kill = state.threads() > 1 && ldiv0_under_qemu_user();
    ldiv0_test::set_action(SIGFPE, on_sigfpe);
}

long long value = 0x0123456789abcdef;

void call_routine()
{
    benchmark::DoNotOptimize(value);
    value = __aeabi_ldiv0(value);
}

void call_floor()
{
    siginfo_t info;
    ldiv0_test::report_floor(info);
    benchmark::DoNotOptimize(info);
}

void call_raise() { raise(SIGFPE); }

void call_kill() { kill(getpid(), SIGFPE); }

struct Way {
    const char *name;
    void (*call)();
};
const Way kWays[] = {
    {"routine", call_routine}, {"floor", call_floor}, {"raise", call_raise}, {"kill", call_kill}};
const int kWayCount = sizeof kWays / sizeof kWays[0];
const int kBlock = 16;  // calls of one way in a row
// The order of the blocks, round after round: each way comes first, second,
// third and last once, and follows each other way once (a balanced Latin
// square), so that what one block leaves behind in the kernel or the caches
// does not always fall on the same way.
const int kOrder[kWayCount][kWayCount] = {{0, 1, 3, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}, {3, 0, 2, 1}};

void side_by_side(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    double nanoseconds[kWayCount] = {};
    long long rounds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kWayCount; ++i) {
            const Way &way = kWays[kOrder[rounds % kWayCount][i]];
            if (way.call == call_kill && leave_out_kill)
                continue;
            const Clock::time_point start = Clock::now();
            for (int k = 0; k < kBlock; ++k)
                way.call();
            nanoseconds[&way - kWays] +=
                std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        }
        ++rounds;
    }
    const double calls = static_cast<double>(rounds) * kBlock;
    for (int i = 0; i < kWayCount; ++i)
        state.counters[kWays[i].name] =
            benchmark::Counter(nanoseconds[i] / calls, benchmark::Counter::kAvgThreads);
    state.counters["routine/floor"] =
        benchmark::Counter(nanoseconds[0] / nanoseconds[1], benchmark::Counter::kAvgThreads);
}

struct Disposition {
    const char *name;
    void (*set)(const benchmark::State &);
};
const Disposition kDispositions[] = {{"ignored", ignore_sigfpe}, {"handler", handle_sigfpe}};
const int kThreads[] = {1, 2, 4, 8};

// The usual console output, and the table that matters gathered at the end.
class Summary : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            rows_.push_back(run);
    }

    void print() const
    {
        std::printf("\nns per call, each thread timing its own calls while n threads call at once\n");
        std::printf("%-8s %7s %9s %9s %9s %9s  %s\n", "SIGFPE", "threads", "routine", "floor",
                    "raise", "kill", "routine/floor");
        for (const Run &run : rows_) {
            const std::string &name = run.run_name.function_name;  // side_by_side/<disposition>
            std::printf("%-8s %7lld", name.substr(name.find('/') + 1).c_str(),
                        static_cast<long long>(run.threads));
            for (const Way &way : kWays) {
                const double nanoseconds = counter(run, way.name);
                if (nanoseconds > 0)
                    std::printf(" %9.1f", nanoseconds);
                else
                    std::printf(" %9s", "-");
            }
            std::printf("  %.3f\n", counter(run, "routine/floor"));
        }
        if (ldiv0_under_qemu_user())
            std::printf("(under qemu-user: the times are emulated ones; kill with a handler and\n"
                        "several threads is left out, qemu-user dies of it)\n");
    }

  private:
    static double counter(const Run &run, const char *name)
    {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? 0.0 : static_cast<double>(found->second);
    }

    std::vector<Run> rows_;
};

}  // namespace

int main(int argc, char **argv)
{
    for (const Disposition &disposition : kDispositions)
        for (int threads : kThreads)
            benchmark::RegisterBenchmark((std::string("side_by_side/") + disposition.name).c_str(),
                                         side_by_side)
                ->Setup(disposition.set)
                ->Threads(threads)
                ->UseRealTime()
                ->MinTime(2.0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print();
    benchmark::Shutdown();
    return 0;
}
