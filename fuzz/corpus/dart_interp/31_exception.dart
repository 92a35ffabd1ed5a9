class SaldoTidakCukup implements Exception {
  final int kurang;
  SaldoTidakCukup(this.kurang);

  @override
  String toString() => 'Saldo kurang $kurang rupiah';
}

int tarik(int saldo, int jumlah) {
  if (jumlah <= 0) {
    throw ArgumentError('Jumlah harus positif');
  }
  if (jumlah > saldo) {
    throw SaldoTidakCukup(jumlah - saldo);
  }
  return saldo - jumlah;
}

void main() {
  int saldo = 100000;
  for (var jumlah in [30000, 90000, -5]) {
    try {
      saldo = tarik(saldo, jumlah);
      print('Berhasil menarik $jumlah, sisa $saldo');
    } on SaldoTidakCukup catch (e) {
      print('Gagal: $e');
    } on ArgumentError catch (e) {
      print('Gagal: ${e.message}');
    } finally {
      print('Transaksi selesai.');
    }
  }

  try {
    var daftar = [1, 2, 3];
    print(daftar[5]);
  } on RangeError {
    print('Indeks di luar jangkauan!');
  }

  try {
    int.parse('dua');
  } on FormatException catch (e) {
    print('Bukan angka: ${e.source}');
  } catch (e) {
    print('Kesalahan lain: $e');
  }
}
