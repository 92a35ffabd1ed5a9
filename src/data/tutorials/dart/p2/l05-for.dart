/// Perulangan For
///
/// Mengulang kode dengan jumlah putaran yang sudah diketahui:
/// for (inisialisasi; kondisi; perubahan)
void main() {
  // ── Menghitung 1 sampai 5 ──
  for (int i = 1; i <= 5; i++) {
    print('Putaran ke-$i');
  }

  // ── Akumulator: jumlah 1 + 2 + ... + 10 ──
  int total = 0;
  for (int i = 1; i <= 10; i++) {
    total += i;
  }
  print('Jumlah 1 sampai 10 = $total');

  // ── Langkah selain 1: bilangan genap ──
  String genap = '';
  for (int i = 2; i <= 10; i += 2) {
    genap += '$i ';
  }
  print('Bilangan genap: ${genap.trim()}');

  // ── Mundur ──
  for (int i = 3; i >= 1; i--) {
    print('Hitung mundur: $i');
  }

  // ── Perulangan bersarang: segitiga bintang ──
  for (int baris = 1; baris <= 3; baris++) {
    String bintang = '';
    for (int kolom = 1; kolom <= baris; kolom++) {
      bintang += '*';
    }
    print(bintang);
  }
}
