// std:: names written out, maps, pairs, iomanip and a template function.
#include <iostream>
#include <iomanip>
#include <map>
#include <string>
#include <utility>

// Both arguments must deduce the same T; equal values return b.
template <typename T>
T terbesar(T a, T b) {
    return a > b ? a : b;
}

// Returns quotient and remainder together: 17 and 5 give (3, 2).
std::pair<int, int> bagi(int a, int b) {
    return std::make_pair(a / b, a % b);
}

int main() {
    std::map<std::string, int> stok;
    stok["apel"] = 5;
    stok["jeruk"] = 12;
    // A map iterates in key order, so apel comes before jeruk.
    for (const auto& item : stok) {
        // setw lasts for one output only, hence its place inside the loop.
        std::cout << std::setw(8) << item.first << ": " << item.second << '\n';
    }

    std::pair<int, int> hasil = bagi(17, 5);
    std::cout << "17 / 5 = " << hasil.first << " sisa " << hasil.second << std::endl;

    double rata = 82.456;
    // fixed and the precision stay on cout, so 2.5 on the next line prints as 2.50.
    std::cout << std::fixed << std::setprecision(2) << rata << std::endl;
    std::cout << terbesar(3, 9) << " " << terbesar(2.5, 1.5) << std::endl;

    int jumlahBuah = 0;
    for (std::map<std::string, int>::iterator it = stok.begin(); it != stok.end(); ++it) {
        jumlahBuah += it->second;
    }
    std::cout << "total " << jumlahBuah << std::endl;
    return 0;
}
