#include <iostream>
using namespace std;

class Hewan {
public:
  void suara() {
    cout << "Hewan bersuara" << endl;
  }
};

// TODO: tulis class Kucing : public Hewan yang menimpa suara() dan mencetak "Meong"

int main() {
  Hewan hewan;
  hewan.suara();
  // TODO: buat object Kucing lalu panggil suara()-nya
  return 0;
}
