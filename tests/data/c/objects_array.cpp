/*
 * Keeps an array of item objects inside a shop object that fills it in order, totals it, and hands
 * out copies by plain assignment.
 */
#include <iostream>
#include <string>
using namespace std;

class Barang {
public:
    string nama;
    int harga;
    int stok;

    // Needed for the array in Toko, whose elements are default-constructed before isi fills them.
    Barang() {
        nama = "-";
        harga = 0;
        stok = 0;
    }

    void isi(string n, int h, int s) {
        nama = n;
        harga = h;
        stok = s;
    }

    int nilai() { return harga * stok; }

    void tampil() {
        cout << nama << " Rp" << harga << " x" << stok << " = " << nilai() << endl;
    }
};

class Toko {
public:
    Barang daftar[3];
    int jumlah;
    Toko() { jumlah = 0; }
    // jumlah is both the count and the next free index, so it must be below 3 on entry.
    void tambah(string n, int h, int s) {
        daftar[jumlah].isi(n, h, s);
        jumlah++;
    }
    int total() {
        int t = 0;
        for (int i = 0; i < jumlah; i++) t += daftar[i].nilai();
        return t;
    }
};

int main() {
    Toko t;
    t.tambah("Pensil", 2000, 10);
    t.tambah("Buku", 5000, 4);
    for (int i = 0; i < t.jumlah; i++) t.daftar[i].tampil();
    cout << "Total: " << t.total() << endl;
    Barang b;
    b.tampil();
    // A full copy: changing c.stok leaves the array element at 10.
    Barang c = t.daftar[0];
    c.stok = 1;
    cout << t.daftar[0].stok << " " << c.stok << endl;
    return 0;
}
