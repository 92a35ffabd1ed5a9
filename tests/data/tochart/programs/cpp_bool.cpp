/*
 * Compares two integers, then divides them as doubles and as integers.
 */
#include <iostream>
using namespace std;

int main() {
    int a, b;
    cin >> a >> b;
    bool sama = a == b;
    bool lebih = a > b;
    // Without boolalpha a bool prints as 0 or 1.
    cout << "sama: " << sama << endl;
    cout << "lebih: " << lebih << endl;
    double bagi = (double) a / b;
    cout << "bagi: " << bagi << endl;
    cout << "bulat: " << a / b << endl;
    cout << "setengah: " << 6 / 2.0 << endl;
    return 0;
}
