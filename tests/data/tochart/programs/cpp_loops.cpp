/*
 * Prints the table of 3 up to n, the factorial of n and the results of two fixed loops.
 */
#include <iostream>
using namespace std;

int main() {
    int n;
    cin >> n;
    for (int i = 1; i <= n; i++) {
        cout << i << " x 3 = " << i * 3 << endl;
    }
    int faktor = 1;
    int k = n;
    // An n of 1 or less leaves faktor at 1.
    while (k > 1) {
        faktor = faktor * k;
        k--;
    }
    cout << "Faktorial: " << faktor << endl;
    int angka = 0;
    do {
        // Goes 3, 6, 9, 12, so 12 is printed.
        angka += 3;
    } while (angka < 10);
    cout << "Angka: " << angka << endl;
    for (int a = 1; a <= 3; a++) {
        for (int b = 1; b <= a; b++) {
            cout << "#";
        }
        cout << endl;
    }
    return 0;
}
