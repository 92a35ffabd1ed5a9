/*
 * Prints Fahrenheit 0 to 300 by 20 with Celsius.
 */
#include <stdio.h>
int main(void)
{
    float fahr, celsius;
    int lower = 0, upper = 300, step = 20;
    printf("%3s %6s\n", "F", "C");
    fahr = lower;
    while (fahr <= upper)
    {
        /* Integer 5 / 9 would be 0, hence the float literals. */
        celsius = (5.0f / 9.0f) * (fahr - 32.0f);
        printf("%3.0f %6.1f\n", fahr, celsius);
        fahr = fahr + step;
    }
    do { fahr -= step; } while (fahr > lower);
    return 0;
}
