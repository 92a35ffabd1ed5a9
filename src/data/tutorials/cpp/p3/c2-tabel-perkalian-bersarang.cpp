#include <iostream>
using namespace std;

int main() {
  cout << "Tabel perkalian 1 sampai 10" << endl;

  // TODO: for (int i = 1; i <= 10; i++) sebagai baris
  // TODO: di dalamnya for (int j = 1; j <= 10; j++) yang mencetak i * j diikuti spasi
  // TODO: setelah loop j selesai, cetak endl agar pindah baris
  return 0;
}
