/*
 * Reads two integers and prints their sum, difference, product, quotient and remainder.
 */
#include <stdio.h>

// Urutan: membaca dua bilangan lalu menghitung
int main() {
    int a, b;
    scanf("%d", &a);
    scanf("%d", &b);
    int jumlah = a + b;
    int selisih = a - b;
    printf("Jumlah: %d\n", jumlah);
    printf("Selisih: %d\n", selisih);
    printf("Hasil kali: %d\n", a * b);
    // 7 and 2 give 3, sisa 1.
    printf("Hasil bagi: %d, sisa %d\n", a / b, a % b);
    return 0;
}
