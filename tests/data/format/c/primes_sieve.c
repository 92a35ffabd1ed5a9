/*
 * Sieves the numbers up to 100 and prints the 25 primes, ten per row.
 */
#include <stdio.h>
#include <string.h>
#include <stdbool.h>

#define LIMIT 100

int main(void)
{
        bool composite[LIMIT + 1];
        memset(composite, 0, sizeof composite);
        /* Multiples below p * p have a smaller prime factor and are already marked. */
        for (int p = 2; p * p <= LIMIT; p++)
                if (!composite[p])
                        for (int m = p * p; m <= LIMIT; m += p)
                                composite[m] = true;
        int count = 0;
        for (int i = 2; i <= LIMIT; i++) {
                if (composite[i]) continue;
                printf("%3d%c", i, ++count % 10 == 0 ? '\n' : ' ');
        }
        printf("\n%d bilangan prima\n", count);
        return 0;
}
