/*
 * Reads a name and an age, then greets the user.
 */
#include <iostream>
#include <string>
using namespace std;

int main() {
  string nama;
  int umur;

  cout << "Masukkan nama: ";
  cin >> nama;
  cout << "Masukkan umur: ";
  cin >> umur;

  cout << "Halo, " << nama << "!" << endl;
  // The + binds tighter than <<, so 16 prints as 17.
  cout << "Tahun depan umurmu " << umur + 1 << " tahun." << endl;
  return 0;
}
