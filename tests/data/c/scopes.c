/*
 * Shows local variables hiding globals and inner blocks hiding outer ones.
 */
#include <stdio.h>

int count = 0;
int nilai = 100;

void tambah() {
    count++;
}

int pakaiGlobal() {
    return nilai;
}

int main() {
    /* Hides the global, which tambah raises to 2 while this one stays 5. */
    int count = 5;
    tambah();
    tambah();
    printf("lokal %d\n", count);
    int x = 1;
    {
        int x = 2;
        printf("dalam %d\n", x);
    }
    printf("luar %d\n", x);
    int nilai = 7;
    printf("%d %d\n", nilai, pakaiGlobal());
    for (int i = 0; i < 2; i++) {
        int y = i * 10;
        printf("y=%d\n", y);
    }
    return 0;
}
