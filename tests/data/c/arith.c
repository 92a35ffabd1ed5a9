/*
 * Prints the results of C arithmetic, conversions, compound assignment, bit operations and printf
 * formats.
 */
#include <stdio.h>
#include <math.h>

int main() {
    int a = 17, b = 5;
    /* Division truncates toward zero and the remainder takes the dividend's sign: 3 2 -3 -2. */
    printf("%d %d %d %d\n", a / b, a % b, -a / b, -a % b);
    printf("%d %d\n", a / -b, a % -b);
    /* The integer division comes first, so x is 3.0, while the cast below makes y 3.4. */
    double x = a / b;
    double y = (double)a / b;
    printf("%f %f %.3f\n", x, y, a / 2.0);
    unsigned int u = 0;
    /* Unsigned arithmetic wraps, so u becomes the largest unsigned int. */
    u = u - 1;
    printf("%u %d\n", u, (int)u);
    int big = 2147483647;
    big = big + 1;
    printf("%d\n", big);
    long long ll = 9223372036854775807LL;
    printf("%lld\n", ll);
    char c = 'A' + 2;
    printf("%c %d\n", c, c);
    c = 127;
    c++;
    printf("%d\n", c);
    printf("%.4f %.4f %.1f\n", sqrt(2.0), pow(2, 0.5), pow(2, 10));
    printf("%d %d\n", abs(-9), (int)floor(-2.5));
    printf("%.0f %.0f %.0f %.0f\n", 0.5, 1.5, 2.5, 3.5);
    printf("%g %g %g %g\n", 0.0001, 123456789.0, 1e-5, 2.50);
    printf("%e %E\n", 0.000123, 98765.4321);
    printf("%8.3f|%-8.2f|%+d|% d\n", 3.14159, 2.5, 5, 7);
    printf("%x %o %#x %5s|%-5s|\n", 255, 8, 255, "ab", "cd");
    int shift = 1 << 10;
    printf("%d %d %d\n", shift, shift >> 3, -16 >> 2);
    printf("%d %d %d\n", 6 & 3, 6 | 3, 6 ^ 3);
    float f = 0.1f;
    double d = f;
    printf("%.10f\n", d);
    int m = 7;
    /* From 7, m goes through 1, 11, 22 and 18 to 6. */
    m %= 3;
    m += 10;
    m *= 2;
    m -= 4;
    m /= 3;
    printf("%d\n", m);
    printf("%d\n", 10 > 3 && 2 > 5 || !0);
    int t = 5;
    int r = t++ + ++t;
    printf("%d %d\n", t, r > 0);
    return 0;
}
