/// Tantangan 1: Konversi Suhu
import 'dart:io';

void main() {
  stdout.write('Masukkan suhu (Celsius): ');
  double? celsius = double.tryParse(stdin.readLineSync() ?? '');

  if (celsius == null) {
    print('Input harus berupa angka, misalnya 36.5');
    return;
  }

  // TODO: hitung fahrenheit = celsius * 9 / 5 + 32
  // TODO: hitung reamur = celsius * 4 / 5
  // TODO: tampilkan kedua hasil dengan toStringAsFixed(1)
  print('Suhu awal: $celsius °C');
}
