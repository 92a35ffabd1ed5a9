/*
 * Prints the permutations of 1 to n by backtracking over shared globals, then Pascal's triangle
 * and some numeric output.
 */
#include <stdio.h>
int perm[4], pakai[4], n = 3, jumlah = 0;
void cari(int pos) {
    if (pos == n) {
        jumlah++;
        for (int i = 0; i < n; i++) printf("%d", perm[i]);
        printf(" ");
        return;
    }
    for (int i = 1; i <= n; i++) {
        /* pakai is indexed by the value itself, 1 to 3, hence its four slots; slot 0 stays unused. */
        if (!pakai[i]) {
            pakai[i] = 1;
            perm[pos] = i;
            cari(pos + 1);
            /* Frees the value again so that later branches can use it; perm needs no undo because
               it is overwritten. */
            pakai[i] = 0;
        }
    }
}
int main() {
    cari(0);
    printf("\n%d permutasi\n", jumlah);
    int segitiga[6][6];
    for (int i = 0; i < 6; i++) {
        for (int j = 0; j <= i; j++) {
            /* Edge cells are set directly, so the sum reads only filled cells of the row above. */
            if (j == 0 || j == i) segitiga[i][j] = 1;
            else segitiga[i][j] = segitiga[i-1][j-1] + segitiga[i-1][j];
            printf("%d ", segitiga[i][j]);
        }
        printf("\n");
    }
    for (int r = 0; r < 3; r++) {
        int tmp[3] = {0};
        tmp[r] = r + 1;
        printf("%d%d%d ", tmp[0], tmp[1], tmp[2]);
    }
    printf("\n");
    float f = 1.1f;
    double s = 0;
    for (int i = 0; i < 10; i++) s += f;
    printf("%.10f %f %g\n", s, f * 3, f);
    printf("%d %d\n", 'z' - 'a', '0' + 5);
    long long fak = 1;
    for (int i = 1; i <= 25; i++) fak *= i;
    printf("%lld\n", fak);
    return 0;
}
