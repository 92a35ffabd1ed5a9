/*
 * Asks for a name and an age and prints both back in sentences.
 */
#include <stdio.h>

int main() {
  char nama[50];
  int umur;

  printf("Masukkan nama: ");
  scanf("%49s", nama);
  printf("Masukkan umur: ");
  scanf("%d", &umur);

  printf("Halo, %s!\n", nama);
  printf("Umur kamu %d tahun.\n", umur);
  return 0;
}
