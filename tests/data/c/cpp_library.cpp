/*
 * Exercises default arguments on functions and a method, and the library's sorting and
 * number-to-text conversions.
 */
#include <iostream>
#include <string>
#include <algorithm>
using namespace std;
int luas(int p, int l = 2) { return p * l; }
void sapa(string nama, string salam = "Halo") { cout << salam << ", " << nama << endl; }
class K { public: int v; K() { v = 1; } int kali(int a, int b = 10) { return v * a * b; } };
int main() {
    cout << luas(3) << " " << luas(3, 4) << endl;
    sapa("Ani");
    sapa("Budi", "Selamat pagi");
    K k;
    // With v at 1 this prints 20, using the default b, and then 6.
    cout << k.kali(2) << " " << k.kali(2, 3) << endl;
    int a[6] = {5, 2, 9, 1, 7, 3};
    sort(a, a + 6);
    for (int i = 0; i < 6; i++) cout << a[i] << " ";
    cout << endl;
    // to_string writes a double with six decimals, giving 42/3.500000.
    string s = to_string(42) + "/" + to_string(3.5);
    cout << s << " " << stoi("123") + 1 << " " << stod("2.5") * 2 << endl;
    string kata[3] = {"pisang", "apel", "ceri"};
    sort(kata, kata + 3);
    cout << kata[0] << kata[1] << kata[2] << endl;
    return 0;
}
