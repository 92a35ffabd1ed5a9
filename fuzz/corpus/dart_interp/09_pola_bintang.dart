import 'dart:io';

void segitiga(int tinggi) {
  for (int i = 1; i <= tinggi; i++) {
    print('*' * i);
  }
}

void piramida(int tinggi) {
  for (int i = 1; i <= tinggi; i++) {
    String spasi = ' ' * (tinggi - i);
    String bintang = '*' * (2 * i - 1);
    print('$spasi$bintang');
  }
}

void belahKetupat(int tinggi) {
  for (int i = 1; i <= tinggi; i++) {
    print(' ' * (tinggi - i) + '*' * (2 * i - 1));
  }
  for (int i = tinggi - 1; i >= 1; i--) {
    print(' ' * (tinggi - i) + '*' * (2 * i - 1));
  }
}

void main() {
  stdout.write('Tinggi pola: ');
  final tinggi = int.tryParse(stdin.readLineSync() ?? '') ?? 4;
  print('Segitiga:');
  segitiga(tinggi);
  print('Piramida:');
  piramida(tinggi);
  print('Belah ketupat:');
  belahKetupat(tinggi);
}
