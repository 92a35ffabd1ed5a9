/*
 * Prints the requested number of Fibonacci terms; five give 0 1 1 2 3.
 */
#include <stdio.h>

int main() {
  int jumlahSuku;
  int i;
  int a = 0;
  int b = 1;
  int berikut;

  printf("Berapa suku? ");
  scanf("%d", &jumlahSuku);

  printf("Deret Fibonacci:");
  for (i = 1; i <= jumlahSuku; i = i + 1) {
    printf(" %d", a);
    /* The sum is taken before a is overwritten. */
    berikut = a + b;
    a = b;
    b = berikut;
  }
  printf("\n");
  return 0;
}
