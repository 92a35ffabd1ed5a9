/// Tantangan 2: Class RekeningBank
class RekeningBank {
  final String pemilik;
  int _saldo;

  RekeningBank(this.pemilik, this._saldo);

  // TODO: getter saldo yang mengembalikan _saldo

  void setor(int jumlah) {
    // TODO: tolak jumlah <= 0, selain itu tambahkan ke _saldo
  }

  void tarik(int jumlah) {
    // TODO: tolak dengan pesan "Saldo tidak cukup" jika jumlah > _saldo
  }

  void tampilkan() {
    print('Rekening $pemilik: saldo Rp$_saldo');
  }
}

void main() {
  RekeningBank rekening = RekeningBank('Sinta', 50000);
  rekening.setor(25000);
  rekening.tarik(100000);
  rekening.tampilkan();
}
