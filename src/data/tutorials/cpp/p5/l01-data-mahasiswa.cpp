/*
 * Reads up to ten records into a fixed array, then lists them and prints their mean IPK.
 */
#include <iostream>
#include <string>
using namespace std;

struct Mahasiswa {
  string nama;
  int umur;
  double ipk;
};

int main() {
  Mahasiswa data[10];
  int n;

  cout << "Jumlah mahasiswa (1-10): ";
  cin >> n;
  // Keeps every index below inside data[10], and keeps n from being 0, which the mean divides by.
  if (n < 1 || n > 10) {
    cout << "Jumlah harus 1 sampai 10." << endl;
    return 0;
  }

  for (int i = 0; i < n; i++) {
    cout << "Mahasiswa ke-" << i + 1 << endl;
    cout << "  Nama: ";
    cin >> data[i].nama;
    cout << "  Umur: ";
    cin >> data[i].umur;
    cout << "  IPK : ";
    cin >> data[i].ipk;
  }

  // Being a double, it makes the mean a real division: 3.0 and 4.0 give 7.0 / 2 = 3.5.
  double total = 0;
  cout << "=== Data Mahasiswa ===" << endl;
  for (int i = 0; i < n; i++) {
    cout << i + 1 << ". " << data[i].nama << ", " << data[i].umur << " tahun, IPK " << data[i].ipk << endl;
    total = total + data[i].ipk;
  }
  cout << "Rata-rata IPK: " << total / n << endl;
  return 0;
}
