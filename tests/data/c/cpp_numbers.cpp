/*
 * Prints numbers, characters and booleans through cout's default formatting.
 */
#include <iostream>
using namespace std;

int main() {
    // The default is six significant digits, so 123456.789 shows as 123457.
    cout << 1e6 << " " << 123456.789 << " " << 0.1 + 0.2 << " " << 1e-5 << " " << 100.0 << endl;
    cout << 7 / 2 << " " << 7 % 3 << " " << -7 / 2 << " " << -7 % 3 << " " << 7 % -3 << endl;
    cout << 10 / 4.0 << " " << 2.5f * 2 << " " << (float)1 / 3 << endl;
    int a = 5;
    // Integer division runs before the conversion, so b is 2.
    double b = a / 2;
    cout << b << " " << a / 2.0 << endl;
    char c = 'x';
    // c + 1 is promoted to int and prints as a number; the cast turns it back into a character.
    cout << c << " " << (int)c << " " << c + 1 << " " << (char)(c + 1) << endl;
    bool ok = 3 > 2;
    cout << ok << " " << !ok << endl;
    long long besar = 1;
    for (int i = 0; i < 40; i++) besar *= 2;
    cout << besar << endl;
    unsigned int u = 4000000000u;
    cout << u << endl;
    cout << 3.0 << " " << 2.50 << " " << 1234567.0 << " " << 12345678.0 << endl;
    cout << -0.5 << " " << 1.0 / 8 << endl;
    auto x = 10;
    auto y = 2.5;
    cout << x * y << endl;
    return 0;
}
