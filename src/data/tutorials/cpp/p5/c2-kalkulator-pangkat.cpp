#include <iostream>
using namespace std;

int main() {
  int pilihan;
  double a, b;

  while (true) {
    cout << "1. Tambah  2. Kurang  0. Keluar" << endl;
    // TODO: tambahkan menu 3. Pangkat dan 4. Keliling lingkaran
    cout << "Pilihan: ";
    cin >> pilihan;
    if (pilihan == 0) {
      break;
    }
    cout << "Bilangan a: ";
    cin >> a;
    cout << "Bilangan b: ";
    cin >> b;
    if (pilihan == 1) {
      cout << "Hasil: " << a + b << endl;
    } else if (pilihan == 2) {
      cout << "Hasil: " << a - b << endl;
    }
    // TODO: pilihan 3: hitung a pangkat b memakai perulangan
    // TODO: pilihan 4: keliling lingkaran 2 * 3.14 * a (jari-jari a)
  }
  cout << "Selesai." << endl;
  return 0;
}
