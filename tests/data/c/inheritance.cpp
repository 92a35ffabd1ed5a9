/*
 * Shows a base class whose protected fields two derived classes use directly, and which
 * constructor and method each object gets.
 */
#include <iostream>
#include <string>
using namespace std;

class Hewan {
protected:
    string nama;
    int umur;
public:
    Hewan() { nama = "?"; umur = 0; cout << "Hewan dibuat" << endl; }
    Hewan(string n, int u) { nama = n; umur = u; }
    void info() { cout << nama << " (" << umur << " tahun)" << endl; }
    string suara() { return "..."; }
    // suara is not virtual, so this call uses the base version even on a Kucing.
    void bersuara() { cout << nama << ": " << suara() << endl; }
};

class Kucing : public Hewan {
public:
    int nyawa;
    Kucing(string n, int u) : Hewan(n, u) { nyawa = 9; }
    string suara() { return "Meong"; }
    void lapor() { info(); cout << nama << " punya " << nyawa << " nyawa, kata " << suara() << endl; }
};

class Anjing : public Hewan {
public:
    // The base default constructor runs first, printing its message and setting umur to 0; then
    // nama is replaced.
    Anjing() { nama = "Doggy"; }
};

int main() {
    Kucing k("Tom", 3);
    k.info();
    k.lapor();
    Anjing a;
    a.info();
    return 0;
}
