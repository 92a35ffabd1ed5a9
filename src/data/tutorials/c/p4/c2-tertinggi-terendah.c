#include <stdio.h>

int main() {
  int nilai[5];
  int i;

  for (i = 0; i < 5; i = i + 1) {
    printf("Nilai ke-%d: ", i + 1);
    scanf("%d", &nilai[i]);
  }

  // TODO: hitung total dengan perulangan, lalu rata-rata = total / 5.0
  // TODO: cari nilai tertinggi dan terendah: mulai dari nilai[0], bandingkan dengan elemen lain
  // TODO: tampilkan total, rata-rata, tertinggi, dan terendah
  return 0;
}
