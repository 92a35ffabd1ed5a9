#include <stdio.h>

int main() {
  int n;

  printf("Masukkan n: ");
  scanf("%d", &n);

  // TODO: buat variabel int i, lalu for (i = 1; i <= 10; i = i + 1)
  // TODO: di dalam loop cetak baris seperti "3 x 7 = 21" untuk i x n
  return 0;
}
