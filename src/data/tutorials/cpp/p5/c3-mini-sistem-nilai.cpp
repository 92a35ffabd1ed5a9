#include <iostream>
#include <string>
using namespace std;

struct Siswa {
  string nama;
  int nilai;
};

int main() {
  Siswa data[10];
  int n;

  cout << "Jumlah siswa (1-10): ";
  cin >> n;
  if (n < 1 || n > 10) {
    cout << "Jumlah harus 1 sampai 10." << endl;
    return 0;
  }
  for (int i = 0; i < n; i++) {
    cout << "Nama: ";
    cin >> data[i].nama;
    cout << "Nilai: ";
    cin >> data[i].nilai;
  }

  // TODO: hitung rata-rata kelas dengan accumulator
  // TODO: hitung berapa siswa yang lulus (nilai >= 75) memakai if di dalam perulangan
  // TODO: tampilkan rata-rata dan jumlah siswa yang lulus
  return 0;
}
