#include <iostream>
#include <string>
using namespace std;

struct Mahasiswa {
  string nama;
  double ipk;
  // TODO: tambahkan field int semester dan baca nilainya di perulangan input
};

int main() {
  Mahasiswa data[10];
  int n;

  cout << "Jumlah mahasiswa (1-10): ";
  cin >> n;
  if (n < 1 || n > 10) {
    cout << "Jumlah harus 1 sampai 10." << endl;
    return 0;
  }
  for (int i = 0; i < n; i++) {
    cout << "Nama mahasiswa ke-" << i + 1 << ": ";
    cin >> data[i].nama;
    cout << "IPK: ";
    cin >> data[i].ipk;
  }

  // TODO: cari indeks mahasiswa dengan IPK tertinggi memakai perulangan
  // TODO: tampilkan nama dan IPK mahasiswa itu
  return 0;
}
