/* Several variables in one declaration, pointers and initialised lists. */
#include <stdio.h>

int main(void) {
    int a, b;
    int *p, *q;
    int i = 0, n = 5;
    double total = 0.0, rata;
    int nilai[5] = {70, 85, 90, 65, 80}, jumlah = 0;

    a = 3;
    b = 4;
    p = &a;
    q = &b;
    printf("a + b = %d\n", *p + *q);

    for (i = 0; i < n; i++) {
        jumlah += nilai[i];
        total += nilai[i];
    }
    /* Dividing a double keeps any fraction that int division would drop; here 390.0 / 5 is 78.00. */
    rata = total / n;
    printf("jumlah %d, rata-rata %.2f\n", jumlah, rata);

    /* k takes 0, 2 and 4; 6 fails the test, so nilai is never read past its end. */
    for (int k = 0, langkah = 2; k < n; k += langkah) {
        printf("nilai[%d] = %d\n", k, nilai[k]);
    }
    return 0;
}
