/*
 * Reads n and prints its factorial between rules of n and n + 2 dashes.
 */
#include <stdio.h>

int faktorial(int n)
{
    /* Starting at 1 makes 0! and 1! come out right without a loop round. */
    int hasil = 1;
    int i;
    for (i = 2; i <= n; i++)
    {
        hasil = hasil * i;
    }
    return hasil;
}

void garis(int panjang)
{
    int i;
    for (i = 0; i < panjang; i++)
    {
        printf("-");
    }
    printf("\n");
}

int main()
{
    int n;
    scanf("%d", &n);
    garis(n);
    printf("%d! = %d\n", n, faktorial(n));
    garis(n + 2);
    return 0;
}
