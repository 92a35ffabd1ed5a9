// Strings, vectors, auto and range-for, as the C++ lessons write them.
#include <iostream>
#include <string>
#include <vector>
#include <algorithm>
using namespace std;

int jumlahkan(const vector<int>& data) {
    int total = 0;
    for (auto x : data) {
        total += x;
    }
    return total;
}

string sapa(const string& nama) {
    // nama is a string, so + joins text here instead of adding pointers.
    return "Halo, " + nama + "!";
}

int main() {
    string nama;
    getline(cin, nama);
    cout << sapa(nama) << endl;

    vector<int> nilai = {70, 90, 85};
    nilai.push_back(60);
    // Sorting gives 60 70 85 90, which is why front is the smallest and back the largest.
    sort(nilai.begin(), nilai.end());
    cout << "terkecil " << nilai.front() << ", terbesar " << nilai.back() << endl;
    cout << "jumlah " << jumlahkan(nilai) << endl;

    // Two rows of three zeros; the 7 lands last in the second row.
    vector<vector<int>> papan(2, vector<int>(3, 0));
    papan[1][2] = 7;
    for (const auto& baris : papan) {
        for (int sel : baris) {
            cout << sel << " ";
        }
        cout << "\n";
    }

    auto panjang = nama.length();
    string kata1, kata2 = "dunia";
    // substr takes fewer than two characters when nama is shorter, and none when it is empty.
    kata1 = nama.substr(0, 2);
    cout << kata1 << " " << kata2 << " " << panjang << endl;
    return 0;
}
