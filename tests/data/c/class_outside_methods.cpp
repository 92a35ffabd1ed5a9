/*
 * Exercises member functions defined outside their class next to ones defined inside it, with
 * private state changed through a setter.
 */
#include <iostream>
#include <string>
using namespace std;

class Persegi {
private:
    int sisi;
public:
    Persegi(int s);
    int luas();
    void setSisi(int s);
};

Persegi::Persegi(int s) {
    sisi = s;
}

int Persegi::luas() {
    return sisi * sisi;
}

void Persegi::setSisi(int s) { sisi = s; }

class Titik {
public:
    int x, y;
    string label;
    Titik(int a, int b) : x(a), y(b), label("T") {}
    Titik() : x(0), y(0) { label = "O"; }
    void cetak() { cout << label << "(" << x << "," << y << ")" << endl; }
};

int main() {
    Persegi p(4);
    cout << p.luas() << endl;
    p.setSisi(6);
    cout << p.luas() << endl;
    // a gets the label T from the initialiser list; o uses the default constructor and gets O.
    Titik a(2, 3), o;
    a.cetak();
    o.cetak();
    return 0;
}
