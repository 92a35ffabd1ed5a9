/*
 * Prints a table of squares and cubes, a Celsius to Fahrenheit table, a primality test and ten
 * Fibonacci numbers, each with printf formatting.
 */
#include <stdio.h>

int main() {
    int n = 5;
    printf("%-6s|%8s|%10s\n", "n", "kuadrat", "pangkat3");
    for (int i = 1; i <= n; i++) {
        printf("%-6d|%8d|%10ld\n", i, i * i, (long)i * i * i);
    }
    double suhu;
    /* The step 12.5 is exact in binary, so the loop reaches 40.0 and prints five rows. */
    for (suhu = -10.0; suhu <= 40.0; suhu += 12.5) {
        printf("%7.2f C = %7.2f F\n", suhu, suhu * 9 / 5 + 32);
    }
    int bil = 29, prima = 1;
    for (int d = 2; d * d <= bil; d++) {
        if (bil % d == 0) { prima = 0; break; }
    }
    printf("%d %s prima\n", bil, prima ? "adalah" : "bukan");
    int a = 0, b = 1;
    printf("Fibonacci:");
    for (int i = 0; i < 10; i++) {
        printf(" %d", a);
        int t = a + b;
        a = b;
        b = t;
    }
    printf("\n%5.1f%%\n", 45.678);
    return 0;
}
