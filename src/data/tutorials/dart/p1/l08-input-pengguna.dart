/// Input Pengguna
///
/// Membaca nama dan tahun lahir dari keyboard dengan
/// stdin.readLineSync(), lalu mengolahnya dengan aman.
import 'dart:io';

void main() {
  // ── Membaca teks ──
  stdout.write('Siapa namamu? ');
  String nama = stdin.readLineSync() ?? '';

  // ── Membaca angka: teks diubah dengan int.tryParse ──
  stdout.write('Tahun lahirmu? ');
  String teksTahun = stdin.readLineSync() ?? '';
  int? tahunLahir = int.tryParse(teksTahun);

  // ── Memeriksa input sebelum dipakai ──
  if (tahunLahir == null) {
    print('"$teksTahun" bukan angka tahun yang benar.');
  } else {
    int umur = 2025 - tahunLahir;
    print('Halo, $nama!');
    print('Pada tahun 2025 umurmu $umur tahun.');
  }
}
