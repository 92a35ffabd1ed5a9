#include <iostream>
using namespace std;

// TODO: tulis fungsi int maks(int a, int b) yang mengembalikan bilangan terbesar

int main() {
  int a, b;

  cout << "Bilangan pertama: ";
  cin >> a;
  cout << "Bilangan kedua: ";
  cin >> b;

  // TODO: panggil maks(a, b) dan tampilkan hasilnya
  return 0;
}
