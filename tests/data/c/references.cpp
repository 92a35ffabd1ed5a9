/*
 * Contrasts parameters passed by reference, by value and as arrays, then sums values read from
 * input.
 */
#include <iostream>
using namespace std;

void tukar(int &a, int &b) {
    int t = a;
    a = b;
    b = t;
}

// Works on a copy, so the caller's x stays 8.
void tambahSatu(int x) {
    x++;
}

void isiArray(int arr[], int n) {
    for (int i = 0; i < n; i++) arr[i] = i * i;
}

int main() {
    int x = 3, y = 8;
    tukar(x, y);
    cout << x << " " << y << endl;
    tambahSatu(x);
    cout << x << endl;
    int data[5];
    isiArray(data, 5);
    for (int i = 0; i < 5; i++) cout << data[i] << (i < 4 ? " " : "\n");
    // ref is another name for data[2], so assigning to it changes the array.
    int &ref = data[2];
    ref = 99;
    cout << data[2] << endl;
    int nilai[4];
    for (int i = 0; i < 4; i++) cin >> nilai[i];
    int jumlah = 0;
    for (int i = 0; i < 4; i++) jumlah += nilai[i];
    cout << "jumlah " << jumlah << endl;
    double d;
    cin >> d;
    cout << d * 2 << endl;
    return 0;
}
