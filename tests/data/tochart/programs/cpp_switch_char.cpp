/*
 * Reads a number, an operator and a number, and prints the result of the matching case.
 */
#include <iostream>
using namespace std;

int main() {
    double x, y;
    char op;
    // >> skips white space before op, so 3+4 and 3 + 4 read alike.
    cin >> x >> op >> y;
    switch (op) {
        case '+':
            cout << x + y << endl;
            break;
        case '-':
            cout << x - y << endl;
            break;
        case '*':
            cout << x * y << endl;
            break;
        case '/':
            // The test also catches -0.0, which compares equal to 0.
            if (y != 0) {
                cout << x / y << endl;
            } else {
                cout << "Tidak bisa dibagi nol" << endl;
            }
            break;
        default:
            cout << "Operator tidak dikenal" << endl;
    }
    return 0;
}
