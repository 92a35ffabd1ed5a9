/*
 * Prints a countdown by two, powers of three and a star triangle.
 */
#include <stdio.h>

int main() {
    int i, j;
    for (i = 10; i >= 0; i -= 2) {
        printf("%d ", i);
    }
    printf("\n");
    /* Prints 1 3 9 27 81; 243 ends it. */
    for (i = 1; i <= 100; i *= 3) {
        printf("%d ", i);
    }
    printf("\n");
    for (i = 1; i <= 3; i++) {
        for (j = 1; j <= i; j++) {
            printf("*");
        }
        printf("\n");
    }
    return 0;
}
