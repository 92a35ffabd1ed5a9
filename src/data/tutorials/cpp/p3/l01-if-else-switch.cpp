/*
 * Reads one score and judges it twice: pass or fail, then a grade.
 */
#include <iostream>
using namespace std;

int main() {
  int nilai;

  cout << "Masukkan nilai: ";
  cin >> nilai;

  if (nilai >= 75) {
    cout << "Selamat, kamu LULUS!" << endl;
  } else {
    cout << "Belum lulus, ayo belajar lagi." << endl;
  }

  // The first match wins, so the order must descend: 85 fails >= 90 and gets B.
  if (nilai >= 90) {
    cout << "Predikat A" << endl;
  } else if (nilai >= 80) {
    cout << "Predikat B" << endl;
  } else if (nilai >= 70) {
    cout << "Predikat C" << endl;
  } else {
    cout << "Predikat D" << endl;
  }
  return 0;
}
