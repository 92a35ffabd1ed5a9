import 'dart:io';

enum Hari { senin, selasa, rabu, kamis, jumat, sabtu, minggu }

enum Ukuran {
  kecil(250),
  sedang(500),
  besar(750);

  final int mililiter;
  const Ukuran(this.mililiter);
}

bool hariLibur(Hari h) => h == Hari.sabtu || h == Hari.minggu;

void main() {
  for (var h in Hari.values) {
    String ket = hariLibur(h) ? 'libur' : 'sekolah';
    print('${h.index + 1}. ${h.name} ($ket)');
  }

  stdout.write('Pilih ukuran minuman (kecil/sedang/besar): ');
  String pilihan = (stdin.readLineSync() ?? '').trim();
  Ukuran ukuran = Ukuran.sedang;
  for (var u in Ukuran.values) {
    if (u.name == pilihan) ukuran = u;
  }
  switch (ukuran) {
    case Ukuran.kecil:
      print('Minuman kecil, ${ukuran.mililiter} ml');
      break;
    case Ukuran.sedang:
      print('Minuman sedang, ${ukuran.mililiter} ml');
      break;
    case Ukuran.besar:
      print('Minuman besar, ${ukuran.mililiter} ml');
      break;
  }
}
