/*
 * Collects classic recursive functions and prints their results for small inputs.
 */
#include <stdio.h>

long long faktorial(int n) {
    if (n <= 1) return 1;
    return n * faktorial(n - 1);
}

int fib(int n) {
    if (n < 2) return n;
    return fib(n - 1) + fib(n - 2);
}

int fpb(int a, int b) {
    /* Euclid's algorithm: (84, 36) becomes (36, 12), then (12, 0), which gives 12. */
    return b == 0 ? a : fpb(b, a % b);
}

void hanoi(int n, char dari, char ke, char bantu) {
    if (n == 0) return;
    /* Clears the smaller discs onto the spare peg so disc n can move; three discs take 7 moves. */
    hanoi(n - 1, dari, bantu, ke);
    printf("Pindah cakram %d dari %c ke %c\n", n, dari, ke);
    hanoi(n - 1, bantu, ke, dari);
}

int pangkat(int b, int e) {
    if (e == 0) return 1;
    /* Halving the exponent keeps the depth logarithmic: 13, 6, 3, 1, 0. */
    int h = pangkat(b, e / 2);
    return e % 2 ? h * h * b : h * h;
}

int main() {
    for (int i = 0; i <= 20; i += 5) printf("%d! = %lld\n", i, faktorial(i));
    for (int i = 0; i < 15; i++) printf("%d ", fib(i));
    printf("\n");
    printf("fpb(84, 36) = %d\n", fpb(84, 36));
    hanoi(3, 'A', 'C', 'B');
    printf("2^10 = %d, 3^13 = %d\n", pangkat(2, 10), pangkat(3, 13));
    printf("overflow: %d\n", pangkat(2, 31));
    return 0;
}
