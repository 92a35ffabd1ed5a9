/*
 * Reads three students with three scores each, stores each average, and prints it with a letter
 * grade. It then joins words with a separator and sorts a small array.
 */
#include <iostream>
#include <string>
using namespace std;

struct Siswa {
    string nama;
    int nilai[3];
    double rata;
};

const int JUMLAH = 3;

string predikat(double r) {
    // The limits fall from top to bottom, so an average of 70 fails the first test and gets B.
    if (r >= 85) return "A";
    else if (r >= 70) return "B";
    else if (r >= 55) return "C";
    return "D";
}

int main() {
    Siswa kelas[JUMLAH];
    for (int i = 0; i < JUMLAH; i++) {
        cin >> kelas[i].nama;
        int total = 0;
        for (int j = 0; j < 3; j++) {
            cin >> kelas[i].nilai[j];
            total += kelas[i].nilai[j];
        }
        // Dividing by 3.0 keeps the fraction that integer division would drop.
        kelas[i].rata = total / 3.0;
    }
    for (int i = 0; i < JUMLAH; i++) {
        cout << kelas[i].nama << ": " << kelas[i].rata << " (" << predikat(kelas[i].rata) << ")" << endl;
    }
    string nama[] = {"satu", "dua", "tiga"};
    string gabung;
    for (int i = 0; i < 3; i++) {
        gabung += nama[i];
        // Adds the separator only between words, giving satu-dua-tiga.
        if (i < 2) gabung += "-";
    }
    cout << gabung << " " << gabung.length() << endl;
    int angka[JUMLAH] = {3, 1, 2};
    // After round i the smallest remaining value sits at index i: 3 1 2 becomes 1 3 2, then 1 2 3.
    for (int i = 0; i < JUMLAH; i++)
        for (int j = i + 1; j < JUMLAH; j++)
            if (angka[j] < angka[i]) swap(angka[i], angka[j]);
    cout << angka[0] << angka[1] << angka[2] << endl;
    cout << max(3, 8) << " " << min(2.5, 1.5) << endl;
    return 0;
}
