#include <stdio.h>

int main() {
  int nilai;

  printf("Masukkan nilai (0-100): ");
  scanf("%d", &nilai);

  // TODO: tulis switch (nilai / 10) dengan case 10 dan 9 untuk predikat A,
  // TODO: case 8 untuk B, case 7 untuk C, case 6 untuk D, dan default untuk E
  // TODO: jangan lupa break di akhir setiap case
  return 0;
}
