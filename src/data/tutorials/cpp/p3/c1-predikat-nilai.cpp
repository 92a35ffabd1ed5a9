#include <iostream>
using namespace std;

int main() {
  int nilai;

  cout << "Masukkan nilai (0-100): ";
  cin >> nilai;

  // TODO: tampilkan "LULUS" jika nilai >= 75, selain itu "Belum lulus"
  // TODO: tampilkan predikat A (>= 90), B (>= 80), C (>= 70), D (>= 60), atau E
  return 0;
}
