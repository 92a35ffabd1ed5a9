/*
 * Reads scores until input ends or is not a number and prints a remark for each grade.
 */
#include <stdio.h>

/* Menentukan predikat dari nilai ujian.
 * Nilai { 0..100 } dibaca dari stdin.
 */
char predikat(int nilai)
{
    /* Thresholds are tested from the top down, so B covers 70 to 84. */
    if (nilai >= 85) { return 'A'; }
    else if (nilai >= 70) { return 'B'; }
    else if (nilai >= 55) { return 'C'; }
    return 'D';
}

int main(void)
{
    int nilai;
    while (scanf("%d", &nilai) == 1)
    {
        switch (predikat(nilai))
        {
        case 'A': printf("Sangat baik\n"); break;
        case 'B': printf("Baik\n"); break;
        case 'C':
            printf("Cukup\n");
            break;
        default:
            printf("Perlu belajar lagi\n");
        }
    }
    return 0;
}
