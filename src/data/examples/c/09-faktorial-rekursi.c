/*
 * Prints a factorial computed by recursion that stops at 1 or below.
 */
#include <stdio.h>

int faktorial(int n) {
  if (n <= 1) {
    return 1;
  }
  return n * faktorial(n - 1);
}

int main() {
  int n;

  printf("Masukkan n: ");
  scanf("%d", &n);

  printf("%d! = %d\n", n, faktorial(n));
  return 0;
}
