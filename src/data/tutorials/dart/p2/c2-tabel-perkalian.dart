/// Tantangan 2: Tabel Perkalian
import 'dart:io';

void main() {
  stdout.write('Tabel perkalian untuk angka: ');
  int n = int.tryParse(stdin.readLineSync() ?? '') ?? 1;

  print('=== Tabel Perkalian $n ===');
  // TODO: dengan for (int i = 1; i <= 10; i++) cetak baris seperti "3 x 7 = 21"
}
