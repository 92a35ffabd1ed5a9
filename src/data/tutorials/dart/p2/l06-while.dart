/// While & Do-While
///
/// while memeriksa kondisi sebelum mengulang;
/// do-while menjalankan isinya minimal sekali.
import 'dart:io';

void main() {
  // ── while: menabung sampai target ──
  int tabungan = 0;
  int minggu = 0;
  while (tabungan < 50000) {
    tabungan += 15000;
    minggu++;
  }
  print('Target tercapai dalam $minggu minggu, tabungan Rp$tabungan');

  // ── do-while: isi dijalankan dulu, baru kondisi diperiksa ──
  int angka = 10;
  do {
    print('do-while berjalan dengan angka = $angka');
    angka++;
  } while (angka < 5);

  // ── while dengan input: ulangi sampai jawabannya benar ──
  String jawaban = '';
  int percobaan = 0;
  while (jawaban != 'dart') {
    stdout.write('Bahasa apa yang sedang kamu pelajari? ');
    jawaban = (stdin.readLineSync() ?? '').trim().toLowerCase();
    percobaan++;
  }
  print('Benar! Dijawab dalam $percobaan percobaan.');
}
