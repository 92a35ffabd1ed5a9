#include <stdio.h>

int main() {
  int nilai1;
  int nilai2;
  int nilai3;

  printf("Nilai 1: ");
  scanf("%d", &nilai1);
  printf("Nilai 2: ");
  scanf("%d", &nilai2);
  printf("Nilai 3: ");
  scanf("%d", &nilai3);

  // TODO: hitung rata-rata dalam variabel float, bagi dengan 3.0 agar hasilnya desimal
  // TODO: tampilkan rata-rata dengan %.2f
  // TODO: jika rata-rata >= 75 cetak "LULUS", selain itu "TIDAK LULUS"
  return 0;
}
