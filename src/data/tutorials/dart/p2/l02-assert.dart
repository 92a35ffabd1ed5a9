/// Assert di Dart
///
/// assert() memeriksa anggapan programmer saat pengembangan.
/// Saat program dijalankan biasa (dart run, juga di Quorvane),
/// assert dilewati, jadi validasi tetap memakai if.
void main() {
  int jumlahSiswa = 32;
  int kelompok = 4;

  // ── assert: anggapan yang harus benar ──
  assert(kelompok > 0, 'kelompok tidak boleh 0');
  print('Setiap kelompok berisi ${jumlahSiswa ~/ kelompok} siswa');

  // ── assert yang salah pun dilewati saat dijalankan biasa ──
  int stok = -3;
  assert(stok >= 0, 'stok tidak boleh negatif');
  print('Program tetap berjalan, stok = $stok');

  // ── Validasi yang pasti jalan: gunakan if ──
  if (stok < 0) {
    print('Peringatan: stok negatif, diperbaiki menjadi 0');
    stok = 0;
  }
  print('Stok sekarang: $stok');
}
