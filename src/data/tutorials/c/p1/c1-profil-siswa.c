#include <stdio.h>

int main() {
  char nama[50];
  char kelas[10];
  int umur;

  printf("Nama  : ");
  scanf("%49s", nama);
  printf("Kelas : ");
  scanf("%9s", kelas);
  printf("Umur  : ");
  scanf("%d", &umur);

  // TODO: tampilkan kembali ketiga data memakai printf, misalnya:
  // TODO: "Profil: Budi, kelas XI-A, umur 16 tahun"
  return 0;
}
