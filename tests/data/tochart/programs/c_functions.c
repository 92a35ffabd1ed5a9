/*
 * Reads p and q and prints p squared, the larger of the two and q factorial.
 */
#include <stdio.h>

int kuadrat(int x) {
    return x * x;
}

int maks(int a, int b) {
    if (a > b) {
        return a;
    }
    return b;
}

int faktorial(int n) {
    /* Ends the recursion; 0 and negatives give 1. */
    if (n <= 1) {
        return 1;
    }
    return n * faktorial(n - 1);
}

int main() {
    int p, q;
    scanf("%d %d", &p, &q);
    printf("Kuadrat %d adalah %d\n", p, kuadrat(p));
    printf("Terbesar: %d\n", maks(p, q));
    printf("Faktorial %d = %d\n", q, faktorial(q));
    return 0;
}
