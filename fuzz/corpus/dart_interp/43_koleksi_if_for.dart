import 'dart:io';

void main() {
  stdout.write('Apakah kamu anggota? (y/t): ');
  bool anggota = (stdin.readLineSync() ?? '').trim() == 'y';

  var menu = [
    'Nasi goreng',
    'Mie ayam',
    if (anggota) 'Es teh gratis',
    for (var i = 1; i <= 2; i++) 'Paket hemat $i',
  ];
  print(menu);

  var dasar = [1, 2, 3];
  var lengkap = [0, ...dasar, 4];
  List<int>? kosong;
  var aman = [...lengkap, ...?kosong];
  print(lengkap);
  print(aman.length);

  var kuadrat = {for (var n in dasar) n: n * n};
  print(kuadrat);
  var genap = {for (var n in lengkap) if (n.isEven) n};
  print(genap);
}
