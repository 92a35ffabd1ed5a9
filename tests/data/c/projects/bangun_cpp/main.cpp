// A C++ project: a class declared in a header and defined in its own source.
#include <iostream>
#include "bangun.hpp"
using namespace std;

int main() {
    Persegi p(4);
    Persegi q(2.5);
    cout << "Luas p: " << p.luas() << endl;
    cout << "Keliling q: " << q.keliling() << endl;
    cout << SATUAN << endl;
    return 0;
}
