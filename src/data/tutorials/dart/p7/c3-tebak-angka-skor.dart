/// Tantangan 3: Tebak Angka dengan Skor
import 'dart:io';
import 'dart:math';

void main() {
  int rahasia = Random().nextInt(100) + 1; // 1 sampai 100
  const int maksPercobaan = 7;
  int percobaan = 0;
  bool menang = false;
  print('Level sulit: tebak angka 1-100 dalam $maksPercobaan percobaan.');

  // TODO: ulangi selama belum menang dan percobaan < maksPercobaan:
  //   baca tebakan dengan stdin.readLineSync(), tambah percobaan,
  //   beri petunjuk kecil/besar, dan ubah menang menjadi true jika benar

  // TODO: skor = 100 - (percobaan x 10) jika menang, 0 jika kalah; tampilkan skornya
  print('Percobaan dipakai: $percobaan dari $maksPercobaan');
  print(menang ? 'Kamu menang!' : 'Angka rahasianya $rahasia.');
}
