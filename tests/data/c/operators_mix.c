/*
 * Exercises chained assignment, loop jumps, globals, string functions and compound operators, with
 * helpers declared first and defined after main.
 */
#include <stdio.h>
#include <string.h>
int hitung(int n);
void cetakArr(int a[], int n);
/* The elements without an initialiser are zero. */
int g[5] = {5, 4, 3};
char kode[] = "XYZ";
int main() {
    int x, y, z;
    x = y = z = 7;
    printf("%d %d %d\n", x, y, z);
    printf("%d\n", hitung(5));
    cetakArr(g, 5);
    int i = 0;
    do {
        i++;
        /* continue still evaluates the loop condition; the loop prints 1, 3 and 4 before the break
           at 5. */
        if (i == 2) continue;
        if (i == 5) break;
        printf("i=%d ", i);
    } while (i < 10);
    printf("\n");
    for (int k = 0; k < 6; k++) {
        switch (k % 3) {
            /* This continue belongs to the for loop, so k values 0 and 3 skip the bracketed print
               too. */
            case 0: continue;
            case 1: printf("satu "); break;
            default: printf("lain ");
        }
        printf("[%d] ", k);
    }
    printf("\n%s %c %d\n", kode, kode[2], (int)strlen(kode));
    int big = 100000;
    printf("%d %lld\n", big * big, (long long)big * big);
    char a[10] = "abc", b[10] = "abd";
    printf("%d %d %d\n", strcmp(a, b), strcmp(b, a), strcmp(a, "abc"));
    unsigned char uc = 250;
    /* 260 does not fit in eight bits and wraps to 4. */
    uc += 10;
    printf("%d\n", uc);
    int m = 10;
    /* The steps give 40, 41, 42, 42 and 21. */
    m <<= 2; m |= 1; m ^= 3; m &= 0xff; m >>= 1;
    printf("%d\n", m);
    double d = 10;
    d /= 4;
    printf("%.3f %d\n", d, (int)(d * 100) % 7);
    int neg = -5;
    printf("%u %x\n", neg, neg);
    printf("%5.2s|%c%c\n", "abcdef", 'o', 'k');
    return 0;
}
/* Adds n before lowering it, so 5 gives 15. */
int hitung(int n) { int s = 0; while (n > 0) { s += n--; } return s; }
void cetakArr(int a[], int n) { for (int i = 0; i < n; i++) printf("%d ", a[i]); printf("\n"); }
