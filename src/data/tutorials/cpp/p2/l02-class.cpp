/*
 * Two objects of one class introduce themselves, each from its own fields.
 */
#include <iostream>
#include <string>
using namespace std;

class Siswa {
public:
  string nama;
  int umur;

  // Reads the fields of the object it is called on, so set them first.
  void perkenalan() {
    cout << "Halo, saya " << nama << ", umur " << umur << " tahun." << endl;
  }
};

int main() {
  Siswa andi;
  andi.nama = "Andi";
  andi.umur = 16;
  andi.perkenalan();

  Siswa sari;
  sari.nama = "Sari";
  sari.umur = 17;
  sari.perkenalan();
  return 0;
}
