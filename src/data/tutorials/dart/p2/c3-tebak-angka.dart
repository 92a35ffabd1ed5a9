/// Tantangan 3: Game Tebak Angka
import 'dart:io';
import 'dart:math';

void main() {
  int rahasia = Random().nextInt(10) + 1; // angka 1 sampai 10
  int percobaan = 0;
  print('Aku sudah memilih angka 1 sampai 10. Coba tebak!');

  stdout.write('Tebakanmu: ');
  int tebakan = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  percobaan++;

  // TODO: ulangi dengan while selama tebakan != rahasia:
  //   beri petunjuk "terlalu kecil" atau "terlalu besar",
  //   baca tebakan baru, dan tambah percobaan
  if (tebakan == rahasia) {
    print('Benar! Angkanya $rahasia.');
  }
  print('Jumlah percobaan: $percobaan');
}
