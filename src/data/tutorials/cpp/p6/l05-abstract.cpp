/*
 * Computes the areas of two squares, each from its own side.
 */
#include <iostream>
using namespace std;

class Persegi {
public:
  double sisi;

  double luas() {
    // A side of 7.5 gives 56.25.
    return sisi * sisi;
  }
};

int main() {
  Persegi kecil;
  kecil.sisi = 3;
  Persegi besar;
  besar.sisi = 7.5;

  cout << "Luas persegi sisi 3 = " << kecil.luas() << endl;
  cout << "Luas persegi sisi 7.5 = " << besar.luas() << endl;
  return 0;
}
