#include <stdio.h>

int main() {
  int n;
  int total = 0;

  printf("Masukkan n: ");
  scanf("%d", &n);

  // TODO: buat counter i dan perulangan dari 1 sampai n
  // TODO: jika i % 2 == 0, tambahkan ke accumulator: total = total + i

  printf("Jumlah bilangan genap 1 sampai %d = %d\n", n, total);
  return 0;
}
