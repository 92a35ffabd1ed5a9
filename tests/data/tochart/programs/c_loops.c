/*
 * Runs a sum and a star triangle sized by n, then two loops with fixed bounds.
 */
#include <stdio.h>

int main() {
    int n;
    scanf("%d", &n);
    int total = 0;
    int i = 1;
    while (i <= n) {
        total = total + i;
        i++;
    }
    printf("Jumlah 1 sampai %d = %d\n", n, total);
    for (int b = 1; b <= n; b++) {
        for (int k = 1; k <= b; k++) {
            printf("*");
        }
        printf("\n");
    }
    int x = 1;
    do {
        /* Doubles up to 128, the first power of two not below 100. */
        x = x * 2;
    } while (x < 100);
    printf("x = %d\n", x);
    for (int j = 1; j <= 10; j++) {
        if (j % 2 == 0) {
            continue;
        }
        /* Only odd j get here, so 9 ends the loop after 7 is printed. */
        if (j > 7) {
            break;
        }
        printf("ganjil %d\n", j);
    }
    printf("Selesai\n");
    return 0;
}
