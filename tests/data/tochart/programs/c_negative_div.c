/*
 * Shows how division and remainder treat negative operands.
 */
#include <stdio.h>

int main() {
    int a = -7, b = 2, c = 3;
    double d = -7.0;
    /* Division truncates toward zero, giving -3; the remainder takes the dividend's sign, giving
       -1. */
    printf("%d %d\n", a / b, a % c);
    printf("%d %d\n", 7 / -2, 7 % -3);
    printf("%.2f\n", d / b);
    printf("%d\n", (a + 20) / c);
    return 0;
}
