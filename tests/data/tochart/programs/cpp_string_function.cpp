/*
 * Asks for a name and a score, prints the matching letter, then five squares.
 */
#include <iostream>
#include <string>
using namespace std;

string predikat(double nilai) {
    // Each return rules out its band for the next test, so 84.9 gives "B".
    if (nilai >= 85) return "A";
    else if (nilai >= 70) return "B";
    else return "C";
}

int main() {
    string nama;
    double nilai;
    cout << "Nama: ";
    cin >> nama;
    cout << "Nilai: ";
    cin >> nilai;
    cout << nama << " mendapat " << predikat(nilai) << endl;
    int i = 0;
    do {
        cout << i * i << " ";
        i++;
    } while (i < 5);
    cout << endl;
    return 0;
}
