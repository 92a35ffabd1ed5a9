/*
 * Sums 1 to n with a while loop; n = 4 gives 10.
 */
#include <stdio.h>

int main() {
  int n;
  int i = 1;
  int total = 0;

  printf("Masukkan n: ");
  scanf("%d", &n);

  while (i <= n) {
    total = total + i;
    i = i + 1;
  }

  printf("Jumlah 1 sampai %d = %d\n", n, total);
  return 0;
}
