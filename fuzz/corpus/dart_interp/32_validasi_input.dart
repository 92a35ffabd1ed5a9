import 'dart:io';

int bacaAngka(String pesan) {
  while (true) {
    stdout.write(pesan);
    String? baris = stdin.readLineSync();
    if (baris == null) return 0;
    try {
      return int.parse(baris.trim());
    } on FormatException {
      print('Input "$baris" bukan bilangan bulat, coba lagi.');
    }
  }
}

void main() {
  int a = bacaAngka('Bilangan pertama: ');
  int b = bacaAngka('Bilangan kedua: ');
  print('$a + $b = ${a + b}');
  if (b != 0) {
    print('$a dibagi $b = ${a ~/ b} sisa ${a % b}');
  } else {
    print('Pembagian dengan nol tidak diizinkan.');
  }
}
