#include <iostream>
using namespace std;

// By value: x adalah salinan dari umur.
void tambahSatu(int x) {
  x = x + 1;
  cout << "Di dalam fungsi, x = " << x << endl;
}

int main() {
  int umur = 17;
  cout << "Sebelum: umur = " << umur << endl;
  tambahSatu(umur);
  cout << "Sesudah: umur = " << umur << endl;
  return 0;
}
