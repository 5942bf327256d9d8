/* SPDX-License-Identifier: 0BSD */
/* A program with no 64-bit division: nothing for the routine to do. */
int main(int argc, char **argv)
{
    (void)argv;
    return argc > 8;
}
