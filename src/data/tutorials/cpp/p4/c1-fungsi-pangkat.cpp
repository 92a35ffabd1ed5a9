#include <iostream>
using namespace std;

// TODO: tulis fungsi int pangkat(int x, int y) di sini:
// TODO: hasil = 1, lalu kalikan dengan x sebanyak y kali memakai perulangan

int main() {
  int x, y;

  cout << "Bilangan (x): ";
  cin >> x;
  cout << "Pangkat (y): ";
  cin >> y;

  // TODO: panggil pangkat(x, y) dan tampilkan, misalnya "2 pangkat 5 = 32"
  return 0;
}
