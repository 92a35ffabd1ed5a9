#include <iostream>
#include <string>
using namespace std;

class Mahasiswa {
public:
  string nama;
  int umur;
  // TODO: tulis method void perkenalan() yang mencetak nama dan umur memakai cout
};

int main() {
  Mahasiswa mhs;
  mhs.nama = "Budi";
  mhs.umur = 18;

  cout << "Object " << mhs.nama << " sudah dibuat." << endl;
  // TODO: panggil mhs.perkenalan();
  return 0;
}
