import 'dart:io';

class Profil {
  String nama;
  String? email;
  late String kode;

  Profil(this.nama, {this.email});

  void buatKode() {
    kode = nama.substring(0, 3).toUpperCase();
  }
}

int? cariIndeks(List<String> daftar, String dicari) {
  for (int i = 0; i < daftar.length; i++) {
    if (daftar[i] == dicari) return i;
  }
  return null;
}

void main() {
  stdout.write('Masukkan umur (boleh kosong): ');
  String? masukan = stdin.readLineSync();
  int? umur = int.tryParse(masukan ?? '');
  print('Umur: ${umur ?? 'tidak diisi'}');

  var p = Profil('Bambang');
  print('Email: ${p.email ?? '-'}');
  print('Panjang email: ${p.email?.length}');
  p.email ??= 'bambang@sekolah.id';
  print('Email sekarang: ${p.email!}');
  p.buatKode();
  print('Kode: ${p.kode}');

  var nama = ['ani', 'budi', 'cici'];
  int? posisi = cariIndeks(nama, 'budi');
  if (posisi != null) {
    print('budi ada di indeks $posisi');
  }
  print('dodi ada di indeks ${cariIndeks(nama, 'dodi') ?? -1}');
}
