/* Two-dimensional arrays, switch, do-while and a recursive function. */
#include <stdio.h>

#define BARIS 3
#define KOLOM 3

long faktorial(int n) {
    /* Ends the recursion; 0 and negatives also give 1. */
    if (n <= 1) {
        return 1;
    }
    return n * faktorial(n - 1);
}

char predikat(int nilai) {
    char hasil;
    /* Integer division picks the band: 95 / 10 is 9, an 'A', and 40 / 10 is 4, the default 'D'. A
       full 100 needs its own label, 10. */
    switch (nilai / 10) {
        case 10:
        case 9:
            hasil = 'A';
            break;
        case 8:
            hasil = 'B';
            break;
        case 7:
            hasil = 'C';
            break;
        default:
            hasil = 'D';
    }
    return hasil;
}

int main(void) {
    int m[BARIS][KOLOM] = {
        {1, 2, 3},
        {4, 5, 6},
        {7, 8, 9}
    };
    int jejak = 0;
    for (int r = 0; r < BARIS; r++) {
        /* Walks the diagonal: 1 + 5 + 9 = 15. */
        jejak += m[r][r];
    }
    printf("jejak matriks = %d\n", jejak);

    int n;
    if (scanf("%d", &n) != 1) {
        return 1;
    }
    int hitung = 0;
    /* The body runs before the test, so 1! is printed even for n = 0. */
    do {
        hitung++;
        printf("%d! = %ld\n", hitung, faktorial(hitung));
    } while (hitung < n);

    int daftar[] = {95, 82, 71, 40};
    for (int i = 0; i < 4; i++) {
        printf("%d -> %c\n", daftar[i], predikat(daftar[i]));
    }
    return 0;
}
