/*
 * Derives one class from another and calls the derived class's own method.
 */
#include <iostream>
#include <string>
using namespace std;

class Hewan {
public:
  void info() {
    cout << "Ini seekor hewan." << endl;
  }
};

// Public inheritance lets a Kucing call info() as well.
class Kucing : public Hewan {
public:
  string nama;

  void suara() {
    cout << nama << " berkata: Meong" << endl;
  }
};

int main() {
  Kucing kucing;
  kucing.nama = "Tom";
  kucing.suara();
  return 0;
}
