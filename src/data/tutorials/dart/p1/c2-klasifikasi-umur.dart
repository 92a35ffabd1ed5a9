/// Tantangan 2: Klasifikasi Umur
import 'dart:io';

void main() {
  stdout.write('Masukkan umur: ');
  int umur = int.tryParse(stdin.readLineSync() ?? '') ?? -1;

  String kategori = 'Umur tidak valid';
  // TODO: isi kategori dengan if - else if - else:
  //   0-5 Balita, 6-12 Anak-anak, 13-17 Remaja, 18-59 Dewasa, 60+ Lansia
  //   umur di bawah 0 tetap 'Umur tidak valid'

  print('Umur $umur: $kategori');
}
