#include <stdio.h>

int main() {
  int n;

  printf("Mulai dari: ");
  scanf("%d", &n);

  // TODO: dengan while, cetak n, n - 1, ..., 1 (satu angka per baris)
  // TODO: kurangi counter dengan n = n - 1 di dalam loop
  // TODO: lalu ubah menjadi do-while dan coba dengan input 0: apa bedanya?
  return 0;
}
