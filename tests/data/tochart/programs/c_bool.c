/*
 * Reads a score and an age and prints two range tests and their conjunction as 0 or 1.
 */
#include <stdio.h>
#include <stdbool.h>

int main() {
    int nilai, umur;
    scanf("%d %d", &nilai, &umur);
    bool lulus = nilai >= 60;
    /* Ages 17 to 59 pass. */
    int dewasa = umur >= 17 && umur < 60;
    bool keduanya = lulus && dewasa;
    printf("lulus = %d\n", lulus);
    printf("dewasa = %d\n", dewasa);
    printf("keduanya = %d\n", keduanya);
    if (lulus) {
        printf("Selamat!\n");
    } else {
        printf("Coba lagi\n");
    }
    return 0;
}
