/*
 * Sums integers up to a 0, then prints count, sum and mean.
 */
#include <stdio.h>

int main() {
    int angka, jumlah = 0, banyak = 0;
    do {
        scanf("%d", &angka);
        jumlah += angka;
        /* The body runs before the test, so banyak is at least 1 at the division. */
        banyak++;
    } while (angka != 0);
    printf("Banyak data: %d\n", banyak);
    printf("Jumlah: %d\n", jumlah);
    printf("Rata-rata: %.2f\n", (double) jumlah / banyak);
    return 0;
}
