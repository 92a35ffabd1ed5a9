/* Standard streams through FILE pointers, strings and characters. */
#include <stdio.h>
#include <string.h>
#include <ctype.h>

#define MAKS 50

int hitungVokal(const char *teks) {
    int jumlah = 0;
    for (int i = 0; teks[i] != '\0'; i++) {
        /* Lowering first lets one comparison per vowel count both cases. */
        char c = tolower(teks[i]);
        if (c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o') {
            jumlah++;
        }
    }
    return jumlah;
}

void balik(char *s) {
    int kiri = 0, kanan = strlen(s) - 1;
    /* The indexes meet in the middle, so the centre character of an odd length stays put. */
    while (kiri < kanan) {
        char tmp = s[kiri];
        s[kiri] = s[kanan];
        s[kanan] = tmp;
        kiri++;
        kanan--;
    }
}

int main(void) {
    FILE *keluar = stdout;
    char nama[MAKS];
    char salinan[MAKS];

    /* Stores at most 49 characters plus the terminator. */
    if (fgets(nama, MAKS, stdin) == NULL) {
        return 1;
    }
    /* Without a newline strcspn returns the length, so the terminator is just rewritten. */
    nama[strcspn(nama, "\n")] = '\0';
    /* balik reverses in place, so nama needs a copy to print unchanged. */
    strcpy(salinan, nama);
    balik(salinan);

    fprintf(keluar, "Halo, %s!\n", nama);
    fprintf(keluar, "Dibalik: %s\n", salinan);
    fprintf(keluar, "Jumlah vokal: %d\n", hitungVokal(nama));
    fprintf(keluar, "Panjang: %zu\n", strlen(nama));
    return 0;
}
