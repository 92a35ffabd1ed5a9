/*
 * Reads a base and an exponent, prints the power, then the numbers from 1 to the exponent.
 */
#include <iostream>
using namespace std;

int pangkat(int basis, int eksponen)
{
    // Exponent 0 skips the loop and gives 1.
    int hasil = 1;
    for (int i = 0; i < eksponen; i++)
    {
        hasil *= basis;
    }
    return hasil;
}

void tampilkanBaris(int n)
{
    for (int i = 1; i <= n; i++)
    {
        cout << i << " ";
    }
    cout << endl;
}

int main()
{
    int a, b;
    cin >> a >> b;
    cout << a << "^" << b << " = " << pangkat(a, b) << endl;
    tampilkanBaris(b);
    return 0;
}
