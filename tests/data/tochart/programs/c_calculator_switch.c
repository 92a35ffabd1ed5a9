/*
 * Reads two integers and a menu number, then prints their sum, difference or quotient.
 */
#include <stdio.h>

int main() {
    int a, b, pilihan;
    scanf("%d %d", &a, &b);
    scanf("%d", &pilihan);
    switch (pilihan) {
    case 1:
        printf("%d + %d = %d\n", a, b, a + b);
        break;
    case 2:
        printf("%d - %d = %d\n", a, b, a - b);
        break;
    case 3:
        /* The cast comes before the division, so 7 / 2 prints 3.50. */
        printf("%d / %d = %.2f\n", a, b, (float)a / b);
        break;
    default:
        printf("Pilihan salah\n");
    }
    return 0;
}
