/*
 * Prints variables of five basic types, then contrasts integer with real division.
 */
#include <iostream>
#include <string>
using namespace std;

int main() {
  string nama = "Budi";
  int umur = 16;
  double tinggi = 165.5;
  char golongan = 'A';
  bool aktif = true;

  cout << "Nama     : " << nama << endl;
  cout << "Umur     : " << umur << " tahun" << endl;
  cout << "Tinggi   : " << tinggi << " cm" << endl;
  cout << "Golongan : " << golongan << endl;
  // A bool prints as 1 or 0 unless boolalpha is set.
  cout << "Aktif    : " << aktif << endl;
  // Both operands are int, so this gives 3; the next line gives 3.5.
  cout << "7 / 2    = " << 7 / 2 << endl;
  cout << "7.0 / 2  = " << 7.0 / 2 << endl;
  return 0;
}
