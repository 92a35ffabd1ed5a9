/*
 * Sorts a month number into a season, then prints a text for its remainder by 3.
 */
#include <stdio.h>

int main() {
    int bulan;
    scanf("%d", &bulan);
    switch (bulan) {
        /* Labels without a break share the body below, so 12, 1 and 2 all reach Musim hujan. */
        case 12:
        case 1:
        case 2:
            printf("Musim hujan\n");
            break;
        case 6:
        case 7:
        case 8:
            printf("Musim kemarau\n");
            break;
        default:
            printf("Musim peralihan\n");
    }
    switch (bulan % 3) {
        case 0: printf("sisa nol\n"); break;
        case 1: printf("sisa satu\n"); break;
        default: printf("sisa dua\n"); break;
    }
    return 0;
}
