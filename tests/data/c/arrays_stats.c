/*
 * Reads up to N integers, then prints their extremes, total, mean, even values and a count per
 * remainder modulo 5.
 */
#include <stdio.h>

#define N 8

int main() {
    int data[N];
    int n, i;
    printf("Berapa data? ");
    scanf("%d", &n);
    /* Caps the count at the array's size before the loop stores anything. */
    if (n > N) n = N;
    for (i = 0; i < n; i++) {
        scanf("%d", &data[i]);
    }
    int max = data[0], min = data[0];
    long long total = 0;
    for (i = 0; i < n; i++) {
        if (data[i] > max) max = data[i];
        if (data[i] < min) min = data[i];
        total += data[i];
    }
    double rata = (double)total / n;
    printf("\nMaks: %d\nMin: %d\nTotal: %lld\nRata-rata: %.2f\n", max, min, total, rata);
    printf("Genap:");
    for (i = 0; i < n; i++)
        if (data[i] % 2 == 0) printf(" %d", data[i]);
    printf("\n");
    int hitung[5] = {0};
    /* Adding 5 lifts a negative remainder into range: -7 % 5 is -2, which lands in slot 3. */
    for (i = 0; i < n; i++) hitung[(data[i] % 5 + 5) % 5]++;
    for (i = 0; i < 5; i++) printf("sisa %d: %d\n", i, hitung[i]);
    return 0;
}
