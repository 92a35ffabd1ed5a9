/*
 * Sorts an array by swapping neighbours, then searches it by halving; the search relies on the
 * sort having run first.
 */
#include <stdio.h>

void tukar(int *a, int *b) {
    int t = *a;
    *a = *b;
    *b = t;
}

void urutkan(int arr[], int n) {
    for (int i = 0; i < n - 1; i++) {
        int ditukar = 0;
        /* After pass i the last i elements are in place, so the scan stops short of them. */
        for (int j = 0; j < n - 1 - i; j++) {
            if (arr[j] > arr[j + 1]) {
                tukar(&arr[j], &arr[j + 1]);
                ditukar = 1;
            }
        }
        /* A pass without a swap means the array is sorted. */
        if (!ditukar) break;
    }
}

void cetak(const int arr[], int n) {
    for (int i = 0; i < n; i++) {
        printf("%d%s", arr[i], i < n - 1 ? ", " : "\n");
    }
}

/* Needs ascending input and returns -1 when x is absent. For 25 in the sorted data it probes
   indexes 3, 5 and 4. */
int cariBiner(int arr[], int n, int x) {
    int kiri = 0, kanan = n - 1;
    while (kiri <= kanan) {
        int tengah = (kiri + kanan) / 2;
        if (arr[tengah] == x) return tengah;
        else if (arr[tengah] < x) kiri = tengah + 1;
        else kanan = tengah - 1;
    }
    return -1;
}

int main() {
    int a[] = {64, 34, 25, 12, 22, 11, 90, -5};
    int n = sizeof(a) / sizeof(a[0]);
    printf("Sebelum: ");
    cetak(a, n);
    urutkan(a, n);
    printf("Sesudah: ");
    cetak(a, n);
    printf("Posisi 25: %d\n", cariBiner(a, n, 25));
    printf("Posisi 7: %d\n", cariBiner(a, n, 7));
    int x = 3, y = 4;
    tukar(&x, &y);
    printf("x=%d y=%d\n", x, y);
    return 0;
}
