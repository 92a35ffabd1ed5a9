/// Input & Output
///
/// Dasar membaca input dari pengguna dan menampilkan output ke layar.
import 'dart:io';

void main() {
  print('=== Input & Output ===');

  // stdout.write menulis tanpa pindah baris, cocok untuk pertanyaan.
  stdout.write('Masukkan nama: ');
  // readLineSync() membaca satu baris; ?? '' mengganti null dengan teks kosong.
  String nama = (stdin.readLineSync() ?? '').trim();

  stdout.write('Masukkan umur: ');
  // int.tryParse mengubah teks menjadi int, atau null jika bukan angka.
  int umur = int.tryParse(stdin.readLineSync() ?? '') ?? 0;

  print('');
  print('=== Hasil ===');
  print('Halo, $nama! Umurmu $umur tahun.');
  if (umur >= 17) {
    print('Kamu sudah dewasa!');
  } else {
    print('Kamu masih remaja.');
  }
}
