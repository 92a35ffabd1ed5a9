/// Exception Handling
///
/// Menangani kesalahan saat program berjalan dengan
/// try, on, catch, finally, dan throw.
void main() {
  // ── on FormatException: teks yang bukan angka ──
  for (String teks in ['25', 'dua puluh']) {
    try {
      int angka = int.parse(teks);
      print('"$teks" berhasil diubah menjadi $angka');
    } on FormatException catch (e) {
      print('"$teks" gagal diubah: ${e.message}');
    }
  }

  // ── catch umum dan finally ──
  int pembagi = 0;
  try {
    int hasil = 10 ~/ pembagi;
    print('Hasil: $hasil');
  } catch (e) {
    print('Terjadi kesalahan: $e');
  } finally {
    print('Blok finally selalu dijalankan');
  }

  // ── throw: membuat exception sendiri ──
  int saldo = 50000;
  int tarik = 75000;
  try {
    if (tarik > saldo) {
      throw Exception('saldo tidak cukup');
    }
    saldo -= tarik;
  } catch (e) {
    print('Transaksi ditolak -> $e');
  }
  print('Saldo akhir: $saldo');
}
