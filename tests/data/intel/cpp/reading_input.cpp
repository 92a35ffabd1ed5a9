// Reading numbers, references, a lambda and a while loop over input.
#include <iostream>
#include <vector>
#include <algorithm>
using namespace std;

// References make the swap reach the caller's variables.
void tukar(int& a, int& b) {
    int sementara = a;
    a = b;
    b = sementara;
}

int main() {
    int n;
    cin >> n;
    vector<int> data;
    int angka;
    // The size test comes first, so no number beyond the nth is taken; a failed read also ends the
    // loop.
    while (data.size() < (size_t)n && cin >> angka) {
        data.push_back(angka);
    }
    int pertama = data[0], terakhir = data[n - 1];
    // Only the two copies are swapped; data keeps its order.
    tukar(pertama, terakhir);
    cout << "ditukar: " << pertama << " " << terakhir << endl;

    auto kuadrat = [](int x) { return x * x; };
    int jumlahKuadrat = 0;
    for (int x : data) {
        jumlahKuadrat += kuadrat(x);
    }
    cout << "jumlah kuadrat " << jumlahKuadrat << endl;

    int genap = count_if(data.begin(), data.end(), [](int x) { return x % 2 == 0; });
    cout << "bilangan genap " << genap << endl;
    return 0;
}
