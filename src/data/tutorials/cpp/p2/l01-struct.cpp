/*
 * Fills a struct field by field, then prints those fields.
 */
#include <iostream>
#include <string>
using namespace std;

struct Mahasiswa {
  string nama;
  int umur;
  double ipk;
};

int main() {
  // The two numeric fields hold no defined value until they are assigned below.
  Mahasiswa mhs;
  mhs.nama = "Rina";
  mhs.umur = 19;
  mhs.ipk = 3.75;

  cout << "Data Mahasiswa" << endl;
  cout << "Nama : " << mhs.nama << endl;
  cout << "Umur : " << mhs.umur << " tahun" << endl;
  cout << "IPK  : " << mhs.ipk << endl;
  return 0;
}
