// SPDX-License-Identifier: 0BSD
// A shared library that divides a 64-bit integer by zero when asked.
// Compiled as C, and as C++ (whose division is libgcc_s.so.1's).
#ifdef __cplusplus
extern "C"
#endif
long long plugin_divide(void);

volatile long long plugin_dividend = 77, plugin_zero = 0;

long long plugin_divide(void)
{
    return plugin_dividend / plugin_zero;
}
