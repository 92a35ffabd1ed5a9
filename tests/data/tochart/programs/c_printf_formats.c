/*
 * Prints fixed values through printf's width, precision, alignment and base options; the brackets
 * make padding visible.
 */
#include <stdio.h>

int main() {
    int n = 42;
    double x = 3.14159;
    char huruf = 'Q';
    printf("[%5d]\n", n);
    printf("[%-5d]\n", n);
    printf("[%05d]\n", n);
    printf("[%.2f]\n", x);
    printf("[%8.3f]\n", x);
    printf("[%-8s]\n", "kiri");
    printf("[%8s]\n", "kanan");
    printf("[%c]\n", huruf);
    /* Gives ff, FF and 10. */
    printf("[%x] [%X] [%o]\n", 255, 255, 8);
    printf("Diskon 10%%\n");
    printf("%d%d%d\n", 1, 2, 3);
    printf("%e\n", 12345.678);
    /* %g picks the shorter style: 0.5 and 1e+08. */
    printf("%g %g\n", 0.5, 100000000.0);
    return 0;
}
