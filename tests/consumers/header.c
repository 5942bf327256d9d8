/* SPDX-License-Identifier: 0BSD */
/* A program that names the routine, as C or C++, under any standard. */
#include <aeabi_ldiv0.h>

int main(void)
{
    return (int)__aeabi_ldiv0(0);
}
