/*
 * Exercises two small classes and prints their state. Rekening keeps a balance and a count that
 * setor and tarik both raise through catat; Persegi derives its figures from a public side on
 * every call, so changing sisi shows at once.
 */
#include <iostream>
#include <string>
using namespace std;

class Rekening {
private:
    string pemilik;
    double saldo;
    int transaksi;

public:
    Rekening(string nama, double awal) {
        pemilik = nama;
        saldo = awal;
        transaksi = 0;
    }

    void setor(double jumlah) {
        saldo += jumlah;
        catat();
    }

    bool tarik(double jumlah) {
        // A refusal returns before the balance or count changes. In main, 1000 + 500 - 300.5
        // leaves 1199.5 after 2 transactions, as the 2000 is refused.
        if (jumlah > saldo) {
            cout << "Saldo tidak cukup" << endl;
            return false;
        }
        saldo -= jumlah;
        catat();
        return true;
    }

    void catat() {
        transaksi++;
    }

    double getSaldo() { return saldo; }
    int getTransaksi() { return transaksi; }
    string getPemilik() { return pemilik; }
};

class Persegi {
public:
    int sisi;
    Persegi() { sisi = 1; }
    Persegi(int s) { sisi = s; }
    int luas() { return sisi * sisi; }
    int keliling() { return 4 * sisi; }
};

int main() {
    Rekening r("Budi", 1000);
    r.setor(500);
    r.tarik(2000);
    r.tarik(300.5);
    cout << r.getPemilik() << " saldo " << r.getSaldo() << " setelah " << r.getTransaksi() << " transaksi" << endl;
    Persegi p;
    Persegi q(5);
    Persegi z = Persegi(3);
    cout << p.luas() << " " << q.luas() << " " << q.keliling() << " " << z.luas() << endl;
    q.sisi = 7;
    cout << q.luas() << endl;
    return 0;
}
