/*
 * Names day 1 or 2, then counts ulang rounds with a different text on the second.
 */
#include <stdio.h>

int main() {
    int hari;
    int ulang;
    scanf("%d", &hari);
    scanf("%d", &ulang);
    switch (hari) {
        case 1:
            printf("Senin\n");
            break;
        case 2:
            printf("Selasa\n");
            break;
        default:
            printf("Hari lain\n");
    }
    int hitung = 0;
    /* For ulang = 3 this prints putaran 1, dua, putaran 3; 0 or less prints nothing. */
    while (hitung < ulang) {
        hitung = hitung + 1;
        if (hitung == 2) {
            printf("dua\n");
        } else {
            printf("putaran %d\n", hitung);
        }
    }
    return 0;
}
