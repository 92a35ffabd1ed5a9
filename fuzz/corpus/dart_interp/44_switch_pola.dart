import 'dart:io';

String kategoriUmur(int umur) {
  return switch (umur) {
    < 0 => 'tidak valid',
    < 13 => 'anak-anak',
    < 18 => 'remaja',
    _ => 'dewasa',
  };
}

String jenisHari(String hari) {
  switch (hari) {
    case 'sabtu' || 'minggu':
      return 'akhir pekan';
    case 'senin' || 'selasa' || 'rabu' || 'kamis' || 'jumat':
      return 'hari sekolah';
    default:
      return 'bukan nama hari';
  }
}

String gambarkan(Object nilai) {
  switch (nilai) {
    case int n when n > 100:
      return 'bilangan besar $n';
    case int n:
      return 'bilangan $n';
    case String s:
      return 'teks sepanjang ${s.length}';
    case [var a, var b]:
      return 'daftar dua isi: $a dan $b';
    default:
      return 'sesuatu yang lain';
  }
}

void main() {
  stdout.write('Umur kamu: ');
  int umur = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  print('Kategori: ${kategoriUmur(umur)}');
  for (var h in ['senin', 'minggu', 'libur']) {
    print('$h: ${jenisHari(h)}');
  }
  for (Object x in [7, 250, 'halo', [1, 2], 3.5]) {
    print(gambarkan(x));
  }
}
