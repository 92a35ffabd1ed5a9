#include <iostream>
#include <string>
using namespace std;

int main() {
  string nama, kelas;
  int umur;

  cout << "Nama  : ";
  cin >> nama;
  cout << "Kelas : ";
  cin >> kelas;
  cout << "Umur  : ";
  cin >> umur;

  // TODO: tampilkan kembali ketiga data memakai cout, misalnya:
  // TODO: "Profil: Budi, kelas XI-A, umur 16 tahun"
  return 0;
}
