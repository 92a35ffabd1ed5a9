/*
 * Multiplies two 3 by 3 matrices and prints the product and a trace.
 */
#include <stdio.h>

int main() {
    int a[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    int b[3][3];
    int hasil[3][3];
    int i, j, k;
    /* b is twice the identity matrix, so the product is a with each element doubled. */
    for (i = 0; i < 3; i++)
        for (j = 0; j < 3; j++)
            b[i][j] = (i == j) ? 2 : 0;
    for (i = 0; i < 3; i++) {
        for (j = 0; j < 3; j++) {
            /* The cell accumulates with +=, so it must start at zero. */
            hasil[i][j] = 0;
            for (k = 0; k < 3; k++) hasil[i][j] += a[i][k] * b[k][j];
        }
    }
    for (i = 0; i < 3; i++) {
        for (j = 0; j < 3; j++) printf("%4d", hasil[i][j]);
        printf("\n");
    }
    int trace = 0;
    for (i = 0; i < 3; i++) trace += a[i][i];
    printf("trace=%d\n", trace);
    return 0;
}
