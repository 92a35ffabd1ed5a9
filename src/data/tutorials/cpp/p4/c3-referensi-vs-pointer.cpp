#include <iostream>
using namespace std;

// TODO: tulis fungsi void tambahSatu(int x) yang menambah x dengan 1

int main() {
  int umur = 17;

  cout << "Sebelum: umur = " << umur << endl;
  // TODO: panggil tambahSatu(umur);
  cout << "Sesudah: umur = " << umur << endl;
  // TODO: tulis di komentar mengapa umur tetap 17, dan apa yang berubah jika parameternya referensi
  return 0;
}
