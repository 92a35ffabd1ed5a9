#include <iostream>
using namespace std;

int main() {
  int nilai1, nilai2, nilai3;

  cout << "Nilai 1: ";
  cin >> nilai1;
  cout << "Nilai 2: ";
  cin >> nilai2;
  cout << "Nilai 3: ";
  cin >> nilai3;

  // TODO: hitung double rata = (nilai1 + nilai2 + nilai3) / 3.0;
  // TODO: tampilkan rata-rata, lalu "LULUS" jika rata >= 75
  return 0;
}
