#include <stdio.h>
#include <string.h>

int main() {
  char username[30];
  char password[30];

  printf("Username: ");
  scanf("%29s", username);
  printf("Password: ");
  scanf("%29s", password);

  // TODO: bandingkan dengan akun contoh ini (hanya contoh latihan, bukan akun sungguhan):
  // TODO: username "siswa" dan password "belajar123"
  // TODO: pakai strcmp(username, "siswa") == 0 && strcmp(password, "belajar123") == 0
  // TODO: jika keduanya cocok cetak "Berhasil", selain itu cetak "Gagal"
  return 0;
}
