/*
 * Sums n scores as they are read and passes the class when the average reaches 75.
 */
#include <stdio.h>
int main()
{
    int n, i;
    float total = 0, nilai;
    printf("Jumlah siswa: ");
    scanf("%d", &n);
    for (i = 1; i <= n; i++)
    {
        printf("Nilai ke-%d: ", i);
        scanf("%f", &nilai);
        total += nilai;
    }
    /* total is a float, so the division keeps its fraction. */
    printf("\nRata-rata = %.2f\n", total / n);
    if (total / n >= 75)
        printf("Kelas lulus\n");
    else
        printf("Kelas remedial\n");
    return 0;
}
