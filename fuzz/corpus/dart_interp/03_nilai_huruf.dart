import 'dart:io';

String hurufNilai(int nilai) {
  if (nilai >= 85) {
    return 'A';
  } else if (nilai >= 70) {
    return 'B';
  } else if (nilai >= 55) {
    return 'C';
  } else if (nilai >= 40) {
    return 'D';
  } else {
    return 'E';
  }
}

void main() {
  stdout.write('Berapa nilai yang akan dimasukkan? ');
  int jumlah = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  for (int i = 1; i <= jumlah; i++) {
    stdout.write('Nilai ke-$i: ');
    int? nilai = int.tryParse(stdin.readLineSync() ?? '');
    if (nilai == null || nilai < 0 || nilai > 100) {
      print('Nilai tidak valid, dilewati.');
      continue;
    }
    print('Nilai $nilai mendapat huruf ${hurufNilai(nilai)}');
  }
}
