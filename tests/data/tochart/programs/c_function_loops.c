/*
 * Reads x and prints its digit sum, the primes from 10 to 20 and the mean of x and 4.
 */
#include <stdio.h>

int jumlahDigit(int n) {
    int total = 0;
    /* Strips the last digit each round: 123 gives 3 + 2 + 1 = 6. */
    while (n > 0) {
        total += n % 10;
        n /= 10;
    }
    return total;
}

int prima(int n) {
    int i;
    if (n < 2) {
        return 0;
    }
    /* A composite n has a divisor no larger than its square root. */
    for (i = 2; i * i <= n; i++) {
        if (n % i == 0) {
            return 0;
        }
    }
    return 1;
}

double rata(int a, int b) {
    return (a + b) / 2.0;
}

int main() {
    int x;
    scanf("%d", &x);
    printf("Jumlah digit %d = %d\n", x, jumlahDigit(x));
    for (int k = 10; k <= 20; k++) {
        if (prima(k)) {
            printf("%d prima\n", k);
        }
    }
    printf("Rata: %.1f\n", rata(x, 4));
    return 0;
}
