#include <stdio.h>

int main() {
  int umur;

  printf("Masukkan umur: ");
  scanf("%d", &umur);

  // TODO: pakai if-else if-else untuk mencetak kategori:
  // TODO: 0-12 Anak, 13-17 Remaja, 18-59 Dewasa, 60 ke atas Lansia
  return 0;
}
