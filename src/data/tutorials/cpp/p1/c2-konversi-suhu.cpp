#include <iostream>
using namespace std;

int main() {
  double celsius;

  cout << "Suhu (Celsius): ";
  cin >> celsius;

  // TODO: hitung double fahrenheit = celsius * 9 / 5 + 32;
  // TODO: tampilkan hasilnya memakai cout
  return 0;
}
