/// Tipe Data di Dart
///
/// Menampilkan tipe data bawaan beserta contoh nilainya
/// dan cara memeriksa tipe sebuah nilai.
void main() {
  // ── Bilangan ──
  int jumlahSiswa = 32;
  double nilaiRata = 82.75;
  num suhu = 30; // num bisa int maupun double
  print('int: $jumlahSiswa');
  print('double: $nilaiRata');
  print('num: $suhu');

  // ── double dari bilangan bulat ──
  double panjang = 7;
  print('double panjang = 7 dicetak sebagai $panjang');

  // ── Teks dan logika ──
  String sekolah = 'SMK Nusantara';
  bool tuntas = nilaiRata >= 75;
  print('String: $sekolah');
  print('bool: $tuntas');

  // ── Koleksi ──
  List<int> nilai = [80, 90, 75];
  Map<String, int> stok = {'pensil': 12, 'buku': 5};
  print('List: $nilai');
  print('Map: $stok');

  // ── Memeriksa tipe ──
  print('Tipe jumlahSiswa: ${jumlahSiswa.runtimeType}');
  print('Tipe nilaiRata: ${nilaiRata.runtimeType}');
  print('Apakah suhu bertipe int? ${suhu is int}');
}
