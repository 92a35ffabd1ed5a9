/// Komentar & Dokumentasi Kode
///
/// Menunjukkan tiga jenis komentar Dart dan cara
/// mendokumentasikan sebuah fungsi dengan ///.
void main() {
  // ── Komentar satu baris ──
  // Baris ini tidak dijalankan, hanya catatan untuk pembaca.
  print('Komentar tidak ikut dijalankan');

  // ── Komentar banyak baris ──
  /*
    Komentar ini bisa
    lebih dari satu baris.
  */
  print('Luas persegi sisi 4 = ${luasPersegi(4)}');

  // ── Menonaktifkan kode sementara ──
  // print('Baris ini dimatikan dengan komentar');
  print('Selesai');
}

/// Menghitung luas persegi dengan panjang [sisi].
///
/// Komentar /// seperti ini menjadi dokumentasi fungsi.
int luasPersegi(int sisi) {
  return sisi * sisi; // luas = sisi x sisi
}
