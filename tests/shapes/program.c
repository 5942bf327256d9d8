// SPDX-License-Identifier: 0BSD
// A program of one shape or another that divides a 64-bit integer by zero,
// itself or, given a shared library's path, in that library loaded with
// dlopen (its plugin_divide):  program divide|load [plugin].  With "load" it
// loads all it would use and divides nothing, so that the dynamic linker's
// bindings can be read before any division runs.  Exit status 0 when a
// SA_SIGINFO handler was handed this library's record for the division.  Compiled as C, and as C++ for the C++ shapes
// (the plugin too).
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "record.h"

volatile long long dividend = 1000000007, zero = 0, result;

int main(int argc, char **argv)
{
    ldiv0_keep_records();

    const int divide = argc > 1 && strcmp(argv[1], "divide") == 0;
    long long (*plugin_divide)(void) = NULL;
    if (argc > 2) {
        void *plugin = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
        plugin_divide = plugin ? (long long (*)(void))dlsym(plugin, "plugin_divide") : NULL;
        if (plugin_divide == NULL) {
            printf("cannot load %s: %s\n", argv[2], dlerror());
            return 2;
        }
    }
    if (!divide) {
        printf("loaded, and divided nothing\n");
        return 0;
    }
    result = plugin_divide ? plugin_divide() : dividend / zero;
    const int ours = ldiv0_taken == 1 && ldiv0_record_is_ours(&ldiv0_last, geteuid());
    printf("%s (signals %d, si_code %d)\n", ours ? "reached this library" : "NOT reached",
           (int)ldiv0_taken, ldiv0_last.si_code);
    return ours ? 0 : 1;
}
