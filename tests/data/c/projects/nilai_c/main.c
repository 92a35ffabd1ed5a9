// A project of three files: the header is included twice (its guard keeps
// one copy), its macros count in main.c, and nilai.c is joined to the program.
#include <stdio.h>
#include "nilai.h"
#include "nilai.h"

int main(void) {
    int data[JUMLAH];
    for (int i = 0; i < JUMLAH; i++) scanf("%d", &data[i]);
    double r = rata_rata(data, JUMLAH);
    printf("Rata-rata: %.2f\n", r);
    printf("Tertinggi: %d\n", tertinggi(data, JUMLAH));
    printf("Predikat: %c\n", predikat(r));
    printf("Lulus: %d dari %d (batas %d)\n", jumlah_lulus(data, JUMLAH), JUMLAH, BATAS_LULUS);
    return 0;
}
