/*
 * Two unrelated classes each define suara(), and the object's declared type decides which one
 * runs.
 */
#include <iostream>
using namespace std;

class Kucing {
public:
  void suara() {
    cout << "Kucing: Meong" << endl;
  }
};

class Anjing {
public:
  void suara() {
    cout << "Anjing: Guk guk" << endl;
  }
};

int main() {
  Kucing kucing;
  Anjing anjing;
  kucing.suara();
  anjing.suara();
  return 0;
}
