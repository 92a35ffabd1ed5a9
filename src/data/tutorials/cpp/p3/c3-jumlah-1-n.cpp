#include <iostream>
using namespace std;

int main() {
  int n;
  int total = 0;

  cout << "Masukkan n: ";
  cin >> n;

  // TODO: perulangan i dari 1 sampai n yang menambahkan i ke total

  cout << "Jumlah 1 sampai " << n << " = " << total << endl;
  return 0;
}
