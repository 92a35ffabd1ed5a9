#include <stdio.h>

// TODO: tulis fungsi int pangkat(int x, int y) di sini:
// TODO: hasil = 1, lalu kalikan hasil dengan x sebanyak y kali memakai perulangan

int main() {
  int x;
  int y;

  printf("Bilangan (x): ");
  scanf("%d", &x);
  printf("Pangkat (y): ");
  scanf("%d", &y);

  // TODO: panggil pangkat(x, y) dan cetak, misalnya "2 pangkat 5 = 32"
  return 0;
}
