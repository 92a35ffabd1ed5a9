/*
 * Reads a name and works on it with C string functions: joining, counting vowels, reversing and
 * changing case.
 */
#include <stdio.h>
#include <string.h>
#include <ctype.h>

int hitungVokal(char s[]) {
    int n = 0;
    for (int i = 0; s[i] != '\0'; i++) {
        char c = tolower(s[i]);
        if (c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o') n++;
    }
    return n;
}

void balik(char s[]) {
    int n = strlen(s);
    /* Swaps mirrored characters up to the middle, leaving the terminator in place; going further
       would undo the reversal. */
    for (int i = 0; i < n / 2; i++) {
        char t = s[i];
        s[i] = s[n - 1 - i];
        s[n - 1 - i] = t;
    }
}

int main() {
    char nama[50];
    char salam[100] = "Halo, ";
    printf("Nama: ");
    scanf("%s", nama);
    strcat(salam, nama);
    strcat(salam, "!");
    printf("%s\n", salam);
    printf("Panjang nama: %d\n", (int)strlen(nama));
    printf("Vokal: %d\n", hitungVokal(nama));
    char salin[50];
    /* balik reverses in place, so it works on a copy and nama stays available for the palindrome
       comparison. */
    strcpy(salin, nama);
    balik(salin);
    printf("Terbalik: %s\n", salin);
    printf("Palindrom? %s\n", strcmp(nama, salin) == 0 ? "ya" : "tidak");
    for (int i = 0; nama[i]; i++) putchar(toupper(nama[i]));
    putchar('\n');
    char kata[] = "kodok";
    /* sizeof counts the terminator too, so this prints 6 for five letters. */
    printf("%s %d %c\n", kata, (int)sizeof(kata), kata[1]);
    puts("selesai");
    return 0;
}
