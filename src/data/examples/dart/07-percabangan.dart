/// Percabangan (If-Else)
///
/// Pengambilan keputusan dengan if, else if, dan else,
/// lalu switch untuk mengubah grade menjadi predikat.
import 'dart:io';

void main() {
  print('=== Cek Nilai ===');
  stdout.write('Masukkan nilai (0-100): ');
  int? nilai = int.tryParse((stdin.readLineSync() ?? '').trim());

  // Validasi dulu: nilai harus angka 0 sampai 100.
  if (nilai == null || nilai < 0 || nilai > 100) {
    print('Nilai tidak valid.');
    return;
  }

  print('');
  print('=== Kelulusan ===');
  // if-else: dua kemungkinan
  if (nilai >= 70) {
    print('Selamat, kamu LULUS.');
  } else {
    print('Maaf, kamu belum lulus.');
  }

  print('');
  print('=== Grade ===');
  // if - else if - else: diperiksa dari syarat tertinggi
  String grade;
  if (nilai >= 90) {
    grade = 'A';
  } else if (nilai >= 80) {
    grade = 'B';
  } else if (nilai >= 70) {
    grade = 'C';
  } else if (nilai >= 60) {
    grade = 'D';
  } else {
    grade = 'E';
  }
  print('Nilai $nilai mendapat grade $grade');

  // switch: satu nilai, banyak kemungkinan
  switch (grade) {
    case 'A':
      print('Predikat: Istimewa');
      break;
    case 'B':
      print('Predikat: Baik');
      break;
    case 'C':
      print('Predikat: Cukup');
      break;
    case 'D':
      print('Predikat: Kurang');
      break;
    default:
      print('Predikat: Perlu belajar lagi');
  }
}
