/*
 * Exercises switch fall-through, nested loops, and continue inside do-while.
 */
#include <stdio.h>

int main() {
    int pilihan;
    /* Ends on 0, on input that is not a number, and at end of input. */
    while (scanf("%d", &pilihan) == 1 && pilihan != 0) {
        switch (pilihan) {
            case 1:
                printf("Satu\n");
                break;
            case 2:
            case 3:
                /* Control runs on into case 4, so 2 and 3 print both lines. */
                printf("Dua atau tiga\n");
            case 4:
                printf("Jatuh ke empat\n");
                break;
            default:
                printf("Lainnya: %d\n", pilihan);
        }
    }
    for (int i = 1; i <= 5; i++) {
        for (int j = 1; j <= i; j++) printf("*");
        printf("\n");
    }
    int i = 0;
    do {
        i += 3;
        /* continue jumps to the loop test, not past it; the odd values printed are 3, 9, 15 and
           21. */
        if (i % 2 == 0) continue;
        printf("%d ", i);
    } while (i < 20);
    printf("\n");
    int total = 0;
    /* Integer halving adds 100, 50, 25, 12, 6, 3 and 1, which is 197. */
    for (int k = 100; k > 0; k /= 2) total += k;
    printf("total=%d\n", total);
    char grade = 'B';
    switch (grade) {
        case 'A': printf("Sangat baik\n"); break;
        case 'B': printf("Baik\n"); break;
        default: printf("Cukup\n");
    }
    return 0;
}
