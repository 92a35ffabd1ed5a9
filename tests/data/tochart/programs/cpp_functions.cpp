/*
 * Reads two integers and prints their product and a power.
 */
#include <iostream>
using namespace std;

int luas(int p, int l) {
    return p * l;
}

int pangkat(int a, int b) {
    // b must be 0 or more, since the recursion only counts down to this case.
    if (b == 0) {
        return 1;
    }
    return a * pangkat(a, b - 1);
}

int main() {
    int x, y;
    cin >> x >> y;
    cout << "Luas: " << luas(x, y) << endl;
    cout << "Pangkat: " << pangkat(x, y) << endl;
    return 0;
}
