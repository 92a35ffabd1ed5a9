import 'dart:io';

// Program pertama: menyapa pengguna dengan namanya.
void main() {
  print('Halo, Dunia!');
  stdout.write('Siapa nama kamu? ');
  String? nama = stdin.readLineSync();
  if (nama == null || nama.trim().isEmpty) {
    print('Nama tidak boleh kosong.');
  } else {
    print('Selamat datang, ${nama.trim()}!');
    print('Nama kamu terdiri dari ${nama.trim().length} huruf.');
  }
}
