/*
 * Repeats a menu until 0 is chosen; a choice from 1 to 4 reads two numbers and prints the outcome.
 */
#include <iostream>
using namespace std;

int main() {
  int pilihan;
  double a, b;

  while (true) {
    cout << "=== KALKULATOR ===" << endl;
    cout << "1. Tambah  2. Kurang  3. Kali  4. Bagi  0. Keluar" << endl;
    cout << "Pilihan: ";
    cin >> pilihan;
    if (pilihan == 0) {
      // Leaves the while loop; the breaks inside the switch leave only the switch.
      break;
    }
    // Turns other numbers away before an operand is read, so the switch needs no default.
    if (pilihan < 1 || pilihan > 4) {
      cout << "Pilihan tidak dikenal." << endl;
      continue;
    }
    cout << "Bilangan pertama: ";
    cin >> a;
    cout << "Bilangan kedua: ";
    cin >> b;
    switch (pilihan) {
      case 1:
        cout << "Hasil: " << a + b << endl;
        break;
      case 2:
        cout << "Hasil: " << a - b << endl;
        break;
      case 3:
        cout << "Hasil: " << a * b << endl;
        break;
      case 4:
        // Tested before dividing, so a zero divisor gets a message instead of a result.
        if (b == 0) {
          cout << "Tidak bisa membagi dengan nol." << endl;
        } else {
          cout << "Hasil: " << a / b << endl;
        }
        break;
    }
  }
  cout << "Terima kasih!" << endl;
  return 0;
}
