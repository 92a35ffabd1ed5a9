/*
 * Prints four variables of different types, each through the printf conversion that matches it.
 */
#include <stdio.h>

int main() {
  char nama[50] = "Budi Santoso";
  int umur = 17;
  float ipk = 3.82;
  char kelas = 'B';

  printf("Halo, %s!\n", nama);
  printf("Umur  : %d tahun\n", umur);
  printf("Kelas : XI-%c\n", kelas);
  printf("IPK   : %.2f\n", ipk);
  return 0;
}
