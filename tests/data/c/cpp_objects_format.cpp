/*
 * Mixes a small point class, overloaded functions, strings and stream manipulators, and prints
 * each result.
 */
#include <iostream>
#include <iomanip>
#include <string>
using namespace std;
class Titik {
public:
    double x, y;
    Titik(double a, double b) { x = a; y = b; }
    Titik() { x = 0; y = 0; }
    double jarakKuadrat(Titik lain) {
        double dx = x - lain.x, dy = y - lain.y;
        return dx * dx + dy * dy;
    }
    void geser(double dx, double dy) { x += dx; y += dy; }
};
int tambah(int a, int b) { return a + b; }
// The extra 0.5 shows which overload ran: tambah(1, 2) gives 3 and tambah(1.0, 2.0) gives 3.5.
double tambah(double a, double b) { return a + b + 0.5; }
int main() {
    Titik a(0, 0), b(3, 4);
    cout << a.jarakKuadrat(b) << endl;
    b.geser(1, 1);
    cout << b.x << "," << b.y << endl;
    cout << tambah(1, 2) << " " << tambah(1.0, 2.0) << endl;
    // setw covers only the next item, while left holds until right replaces it.
    cout << setw(6) << 42 << "|" << left << setw(6) << "ab" << "|" << right << setw(4) << 7 << endl;
    string s = "Halo";
    // i is a signed int, so it can reach -1 and end the loop.
    for (int i = s.length() - 1; i >= 0; i--) cout << s[i];
    cout << endl;
    // Evaluation runs left to right, so each + has a string on its left.
    string t = s + " " + "Dunia" + '!';
    cout << t << " " << t.size() << endl;
    cout << (s == "Halo" ? "sama" : "beda") << endl;
    int nilai = 75;
    string hasil = nilai >= 70 ? "Lulus" : "Gagal";
    cout << hasil << endl;
    bool flag = true;
    cout << flag << " " << boolalpha << flag << noboolalpha << " " << !flag << endl;
    cout << fixed << setprecision(1) << 2.25 << " " << 2.35 << " " << 0.05 << endl;
    char c = 'A';
    // c becomes C, but c + 1 below is an int and prints 68.
    c += 2;
    cout << c << " " << c + 1 << endl;
    int arr[5] = {1, 2, 3, 4, 5};
    int total = 0;
    for (int i = 0; i < 5; i++) total += arr[i] * arr[i];
    cout << "Total " << total << endl;
    return 0;
}
