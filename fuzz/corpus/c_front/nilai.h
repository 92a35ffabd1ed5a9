/*
 * Shares two constants and four prototypes; array lengths travel separately as n.
 */
#ifndef NILAI_H
#define NILAI_H

#define JUMLAH 5
#define BATAS_LULUS 75

double rata_rata(int a[], int n);
int tertinggi(int a[], int n);
char predikat(double r);
int jumlah_lulus(int a[], int n);

#endif
