/*
 * Prints a letter for a score, then runs two checks that do not depend on that letter.
 */
#include <stdio.h>

int main() {
    int nilai;
    scanf("%d", &nilai);
    /* Order matters: each later branch relies on the higher bounds having failed. */
    if (nilai >= 85) {
        printf("Predikat A\n");
    } else if (nilai >= 70) {
        printf("Predikat B\n");
    } else if (nilai >= 55) {
        printf("Predikat C\n");
    } else {
        printf("Predikat D\n");
    }
    if (nilai % 2 == 0) {
        printf("Nilai genap\n");
    } else {
        printf("Nilai ganjil\n");
    }
    if (nilai > 100) {
        printf("Nilai tidak valid\n");
    }
    printf("Selesai\n");
    return 0;
}
