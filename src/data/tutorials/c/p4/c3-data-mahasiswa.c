#include <stdio.h>

struct Mahasiswa {
  char nama[50];
  int umur;
  float ipk;
  int semester;
};

int main() {
  printf("=== Data Mahasiswa ===\n");

  // TODO: buat dua variabel struct Mahasiswa
  // TODO: isi nama dengan strcpy (tambahkan #include <string.h>), lalu umur, ipk, dan semester
  // TODO: tampilkan data keduanya dengan printf, misalnya "Rina, 19 tahun, IPK 3.60, semester 3"
  return 0;
}
