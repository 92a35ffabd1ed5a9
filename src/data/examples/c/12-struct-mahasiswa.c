/*
 * Fills a struct with an age and a grade, then prints both fields.
 */
#include <stdio.h>

struct Mahasiswa {
  int umur;
  float ipk;
};

int main() {
  struct Mahasiswa mhs;

  mhs.umur = 17;
  mhs.ipk = 3.85;

  printf("Data Mahasiswa\n");
  printf("Umur: %d tahun\n", mhs.umur);
  printf("IPK : %.2f\n", mhs.ipk);
  return 0;
}
