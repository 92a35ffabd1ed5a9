/*
 * Asks for a score and prints whether it reaches the pass mark of 75.
 */
#include <iostream>
using namespace std;

int main() {
    int nilai;
    cout << "Masukkan nilai: ";
    cin >> nilai;
    if (nilai >= 75) {
        cout << "Selamat, kamu LULUS!" << endl;
    } else {
        cout << "Belum lulus, ayo belajar lagi." << endl;
    }
    return 0;
}
