/// Tantangan 3: Interface Pembayaran
abstract class Pembayaran {
  /// Total yang harus dibayar untuk [harga].
  int bayar(int harga);
}

class Tunai implements Pembayaran {
  @override
  int bayar(int harga) => harga;
}

// TODO: class KartuKredit implements Pembayaran: total = harga + biaya admin 2%
// TODO: class EWallet implements Pembayaran: total = harga - diskon 5%

void main() {
  int harga = 200000;
  List<Pembayaran> metode = [Tunai()];
  // TODO: tambahkan KartuKredit() dan EWallet() ke metode
  for (Pembayaran m in metode) {
    print('${m.runtimeType}: Rp${m.bayar(harga)}');
  }
}
