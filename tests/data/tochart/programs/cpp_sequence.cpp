/*
 * Reads two side lengths and prints the area, the perimeter and the difference.
 */
#include <iostream>
using namespace std;

int main() {
    int panjang, lebar;
    cin >> panjang >> lebar;
    int luas = panjang * lebar;
    int keliling = 2 * (panjang + lebar);
    cout << "Luas: " << luas << endl;
    cout << "Keliling: " << keliling << endl;
    // Negative when lebar is the larger.
    cout << "Selisih sisi: " << panjang - lebar << endl;
    return 0;
}
