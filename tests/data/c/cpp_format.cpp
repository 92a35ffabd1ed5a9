/*
 * Averages an array and prints it under changing stream formats.
 */
#include <iostream>
#include <iomanip>
#include <cmath>
using namespace std;

double rata(int a[], int n) {
    int total = 0;
    for (int i = 0; i < n; i++) total += a[i];
    return (double)total / n;
}

int main() {
    int nilai[] = {80, 75, 92, 68, 88};
    double r = rata(nilai, 5);
    cout << "Rata-rata: " << r << endl;
    cout << fixed << setprecision(2) << "Rata-rata: " << r << endl;
    // fixed is still in force, so this means three decimals: 3.142.
    cout << setprecision(3) << 3.14159265 << endl;
    cout << 1.0 / 3 << endl;
    return 0;
}
