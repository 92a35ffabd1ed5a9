/*
 * Reads n and prints the mean of 1 to n, then the Fibonacci numbers from index 0 to n.
 */
#include <iostream>
using namespace std;

double rataRata(int n) {
    double total = 0;
    for (int i = 1; i <= n; i++) {
        total += i;
    }
    return total / n;
}

int fibonacci(int n) {
    int a = 0, b = 1;
    int k = 0;
    // Before each round a is number k and b the next one; n = 5 ends with a = 5.
    while (k < n) {
        int t = a + b;
        a = b;
        b = t;
        k++;
    }
    return a;
}

int main() {
    int n;
    cin >> n;
    cout << "Rata-rata 1.." << n << " = " << rataRata(n) << endl;
    for (int i = 0; i <= n; i++) {
        cout << fibonacci(i) << " ";
    }
    cout << endl;
    return 0;
}
