/*
 * Prints a greeting and two fixed profile lines to cout.
 */
#include <iostream>
using namespace std;

int main() {
  cout << "Halo! Saya sedang belajar C++." << endl;
  cout << "Nama  : Dewi Lestari" << endl;
  cout << "Kelas : XI RPL 1" << endl;
  return 0;
}
