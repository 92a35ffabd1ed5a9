/*
 * Prints one total in default and in fixed format, then an integer with padding.
 */
#include <iostream>
#include <iomanip>
using namespace std;

int main() {
    double harga = 12500.5;
    int jumlah = 3;
    double total = harga * jumlah;
    // The default of six significant digits is just enough for 37501.5.
    cout << "Total biasa: " << total << endl;
    cout << "Sepertiga: " << 1.0 / 3 << endl;
    cout << fixed << setprecision(2);
    cout << "Total: " << total << endl;
    cout << "Jumlah: " << jumlah << endl;
    // setw covers only the next item, so the line below repeats it.
    cout << "[" << setw(6) << jumlah << "]" << endl;
    cout << "[" << left << setw(6) << jumlah << "]" << endl;
    return 0;
}
