/*
 * Counts letters, digits, spaces and newlines on standard input until it ends.
 */
#include <stdio.h>
#include <ctype.h>

int main() {
    /* An int, so that EOF stays distinct from every character. */
    int c;
    int huruf = 0, angka = 0, spasi = 0, baris = 0;
    while ((c = getchar()) != EOF) {
        if (isalpha(c)) huruf++;
        else if (isdigit(c)) angka++;
        else if (c == ' ') spasi++;
        else if (c == '\n') baris++;
    }
    printf("huruf=%d angka=%d spasi=%d baris=%d\n", huruf, angka, spasi, baris);
    return 0;
}
