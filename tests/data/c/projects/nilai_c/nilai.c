/*
 * Computes the mean, maximum, letter grade and pass count for an array of scores.
 */
#include "nilai.h"

double rata_rata(int a[], int n) {
    int total = 0;
    for (int i = 0; i < n; i++) total += a[i];
    return (double)total / n;
}

int tertinggi(int a[], int n) {
    /* Starts from the first element, so n must be at least 1. */
    int m = a[0];
    for (int i = 1; i < n; i++)
        if (a[i] > m) m = a[i];
    return m;
}

char predikat(double r) {
    /* Tested from the highest limit down, so the first match decides. */
    if (r >= 85) return 'A';
    if (r >= BATAS_LULUS) return 'B';
    return 'C';
}

int jumlah_lulus(int a[], int n) {
    int k = 0;
    for (int i = 0; i < n; i++)
        if (a[i] >= BATAS_LULUS) k++;
    return k;
}
