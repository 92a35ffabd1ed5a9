#include <iostream>
#include <string>
using namespace std;

int main() {
  string nama[3];
  int nilai[3];

  for (int i = 0; i < 3; i++) {
    cout << "Nama siswa ke-" << i + 1 << ": ";
    cin >> nama[i];
    cout << "Nilai " << nama[i] << ": ";
    cin >> nilai[i];
  }

  // TODO: jumlahkan ketiga nilai, lalu tampilkan rata-ratanya
  return 0;
}
