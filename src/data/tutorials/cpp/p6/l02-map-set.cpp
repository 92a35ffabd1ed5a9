/*
 * Pairs names with scores through two arrays that share an index, then searches them in order.
 */
#include <iostream>
#include <string>
using namespace std;

int main() {
  string nama[3] = {"Budi", "Siti", "Rina"};
  int nilai[3] = {85, 92, 78};

  cout << "Nilai siswa:" << endl;
  for (int i = 0; i < 3; i++) {
    cout << nama[i] << " = " << nilai[i] << endl;
  }

  string cari = "Siti";
  for (int i = 0; i < 3; i++) {
    // Compares the text itself: "Siti" matches at index 1, which gives 92.
    if (nama[i] == cari) {
      cout << "Nilai " << cari << " adalah " << nilai[i] << endl;
    }
  }
  return 0;
}
