#include <iostream>
#include <string>
using namespace std;

struct Mahasiswa {
  string nama;
  int umur;
  double ipk;
  // TODO: tambahkan field int semester;
};

int main() {
  Mahasiswa mhs;
  mhs.nama = "Rina";
  mhs.umur = 19;
  mhs.ipk = 3.6;

  cout << "Data mahasiswa: " << mhs.nama << endl;
  // TODO: isi mhs.semester, lalu tampilkan umur, ipk, dan semester memakai cout
  return 0;
}
