import 'dart:io';

void main() {
  stdout.write('Masukkan panjang: ');
  int panjang = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  stdout.write('Masukkan lebar: ');
  int lebar = int.tryParse(stdin.readLineSync() ?? '') ?? 0;

  int luas = panjang * lebar;
  int keliling = 2 * (panjang + lebar);

  print('Luas persegi panjang = $luas');
  print('Keliling persegi panjang = $keliling');
}
