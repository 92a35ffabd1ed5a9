/*
 * Reads a name and an age, then exercises string building, comparison, searching and indexing on
 * them and on fixed words.
 */
#include <iostream>
#include <string>
using namespace std;

string ulang(string s, int n) {
    string hasil = "";
    for (int i = 0; i < n; i++) hasil += s;
    return hasil;
}

bool palindrom(const string &s) {
    int n = s.length();
    // Compares mirrored pairs up to the middle; katak needs two comparisons and its centre letter
    // none. An empty string counts as a palindrome.
    for (int i = 0; i < n / 2; i++)
        if (s[i] != s[n - 1 - i]) return false;
    return true;
}

int main() {
    string nama;
    int umur;
    cout << "Nama: ";
    cin >> nama;
    cout << "Umur: ";
    cin >> umur;
    cout << endl;
    string salam = "Halo, " + nama + "!";
    cout << salam << " (" << salam.length() << " huruf)" << endl;
    cout << nama << " tahun depan " << umur + 1 << " tahun" << endl;
    string kosong = "";
    kosong += "abc";
    cout << kosong << endl;
    string a = "a";
    a = a + "b";
    cout << a << endl;
    cout << ulang("ha", 3) << endl;
    cout << boolalpha << palindrom("katak") << " " << palindrom(nama) << endl;
    string kata = "pemrograman";
    // Indexes start at 0, so this prints pem, r and 5.
    cout << kata.substr(0, 3) << " " << kata[3] << " " << kata.find("gram") << endl;
    kata[0] = 'P';
    cout << kata << endl;
    int vokal = 0;
    for (int i = 0; i < (int)kata.size(); i++) {
        char c = kata[i];
        // Only a, e and o are counted, which makes 4 for Pemrograman.
        if (c == 'a' || c == 'e' || c == 'o') vokal++;
    }
    cout << "vokal " << vokal << endl;
    if (nama < "Zaki") cout << nama << " sebelum Zaki" << endl;
    string s1 = "apel", s2 = "apel";
    // boolalpha from the palindrome line still holds, so this prints true.
    cout << (s1 == s2) << endl;
    return 0;
}
