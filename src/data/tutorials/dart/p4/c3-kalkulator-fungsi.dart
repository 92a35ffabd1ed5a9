/// Tantangan 3: Kalkulator dengan Fungsi
import 'dart:io';

double tambah(double a, double b) => a + b;

// TODO: buat fungsi kurang, kali, dan bagi dengan pola yang sama
// TODO: bagi harus memeriksa pembagi 0 sebelum membagi

void main() {
  stdout.write('Angka pertama: ');
  double a = double.tryParse(stdin.readLineSync() ?? '') ?? 0;
  stdout.write('Angka kedua: ');
  double b = double.tryParse(stdin.readLineSync() ?? '') ?? 0;

  print('$a + $b = ${tambah(a, b)}');
  // TODO: panggil kurang, kali, dan bagi, lalu cetak hasilnya
}
