#include <iostream>
using namespace std;

int main() {
  int nilai[5];

  for (int i = 0; i < 5; i++) {
    cout << "Nilai ke-" << i + 1 << ": ";
    cin >> nilai[i];
  }

  // TODO: jumlahkan kelima nilai dengan perulangan ke variabel total
  // TODO: tampilkan total dan rata-ratanya (total / 5.0)
  return 0;
}
