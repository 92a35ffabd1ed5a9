/*
 * Reads a score and prints the pass message from 75 upward, otherwise the not-yet one.
 */
#include <stdio.h>

int main() {
  int nilai;

  printf("Masukkan nilai: ");
  scanf("%d", &nilai);

  if (nilai >= 75) {
    printf("Selamat, kamu LULUS!\n");
  } else {
    printf("Belum lulus, ayo belajar lagi.\n");
  }
  return 0;
}
