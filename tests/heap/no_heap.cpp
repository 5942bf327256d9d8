// SPDX-License-Identifier: 0BSD
// A call touches no heap.  This program brings its own allocator, which
// replaces the C library's for everything in the process (the library, the
// C library itself, the C++ run-time) and counts every call to it; then it
// makes many calls to the routine, with SIGFPE ignored and handled, from the
// main thread and from another one, and expects the count to stay at zero.
// It first checks that the count does see an allocation, so that a zero is
// not merely an allocator nobody calls.  Exit status 0 when all holds.
#include <aeabi_ldiv0.h>

#include <errno.h>
#include <signal.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <thread>

#include "support.h"

namespace {

// A bump allocator over a static arena: nothing is ever given back, which
// is plenty for a program this short.  Each block starts after a header that
// keeps its size, for realloc.
alignas(64) unsigned char arena[16 << 20];
std::atomic<size_t> arena_used{0};
std::atomic<long> allocator_calls{0};

const size_t kHeader = 16;

void *take(size_t size, size_t alignment)
{
    if (alignment < kHeader)
        alignment = kHeader;
    size_t start;
    size_t end;
    size_t used = arena_used.load();
    do {
        start = (used + kHeader + alignment - 1) / alignment * alignment;
        end = start + size;
        if (end > sizeof arena)
            return nullptr;
    } while (!arena_used.compare_exchange_weak(used, end));
    memcpy(arena + start - sizeof(size_t), &size, sizeof size);
    return arena + start;
}

size_t size_of(void *block)
{
    size_t size;
    memcpy(&size, static_cast<unsigned char *>(block) - sizeof size, sizeof size);
    return size;
}

}  // namespace

extern "C" {

void *malloc(size_t size)
{
    allocator_calls.fetch_add(1);
    return take(size, kHeader);
}

void free(void *)
{
    allocator_calls.fetch_add(1);
}

void *calloc(size_t count, size_t size)
{
    allocator_calls.fetch_add(1);
    if (size != 0 && count > static_cast<size_t>(-1) / size)
        return nullptr;
    void *block = take(count * size, kHeader);
    if (block != nullptr)
        memset(block, 0, count * size);
    return block;
}

void *realloc(void *old, size_t size)
{
    allocator_calls.fetch_add(1);
    void *block = take(size, kHeader);
    if (block != nullptr && old != nullptr) {
        const size_t old_size = size_of(old);
        memcpy(block, old, old_size < size ? old_size : size);
    }
    return block;
}

void *memalign(size_t alignment, size_t size)
{
    allocator_calls.fetch_add(1);
    return take(size, alignment);
}

void *aligned_alloc(size_t alignment, size_t size)
{
    allocator_calls.fetch_add(1);
    return take(size, alignment);
}

int posix_memalign(void **block, size_t alignment, size_t size)
{
    allocator_calls.fetch_add(1);
    *block = take(size, alignment);
    return *block != nullptr ? 0 : ENOMEM;
}

void *valloc(size_t size)
{
    allocator_calls.fetch_add(1);
    return take(size, 4096);
}

void *pvalloc(size_t size)
{
    allocator_calls.fetch_add(1);
    return take((size + 4095) / 4096 * 4096, 4096);
}

size_t malloc_usable_size(void *block)
{
    allocator_calls.fetch_add(1);
    return block != nullptr ? size_of(block) : 0;
}

}  // extern "C"

namespace {

volatile sig_atomic_t handled = 0;

void on_sigfpe(int, siginfo_t *, void *) { handled = handled + 1; }

const int kCalls = 20000;

// Returns how many calls did not give their value back.
int calls()
{
    int wrong = 0;
    for (int i = 0; i < kCalls; ++i) {
        const long long value = (static_cast<long long>(i) << 32) | 0x5a5a5a5a;
        if (__aeabi_ldiv0(value) != value)
            ++wrong;
    }
    return wrong;
}

}  // namespace

int main()
{
    // The count sees an allocation made through the C library's own name.
    void *(*volatile allocate)(size_t) = malloc;
    const long before = allocator_calls.load();
    free(allocate(24));
    if (allocator_calls.load() - before != 2) {
        printf("the replacement allocator is not the one in use: a malloc and a free counted %ld\n",
               allocator_calls.load() - before);
        return 2;
    }

    // The worker exists, with its stack and thread-local storage, before
    // counting starts, and lives on until counting ends (a thread that ends
    // frees its state): it calls only when told to.
    std::atomic<int> step{0};
    int worker_wrong = 0;
    std::thread worker([&] {
        while (step.load() != 1) {
        }
        worker_wrong = calls();
        step.store(2);
        while (step.load() != 3) {
        }
    });

    ldiv0_test::set_action(SIGFPE, SIG_IGN);
    allocator_calls.store(0);
    int wrong = calls();
    ldiv0_test::set_action(SIGFPE, on_sigfpe);
    wrong += calls();
    step.store(1);
    while (step.load() != 2) {
    }
    const long counted = allocator_calls.load();
    step.store(3);
    worker.join();
    wrong += worker_wrong;
    printf("figure: heap: %d calls (ignored, handled, worker handled; %d handler runs): %ld allocator calls, "
           "%d values changed\n",
           3 * kCalls, static_cast<int>(handled), counted, wrong);
    return counted == 0 && wrong == 0 && handled == 2 * kCalls ? 0 : 1;
}
