import 'dart:io';

class Siswa {
  final String nama;
  final List<int> nilai;

  Siswa(this.nama, this.nilai);

  double get rataRata => nilai.isEmpty ? 0 : nilai.reduce((a, b) => a + b) / nilai.length;

  String get predikat {
    final r = rataRata;
    if (r >= 85) return 'Sangat baik';
    if (r >= 75) return 'Baik';
    if (r >= 60) return 'Cukup';
    return 'Perlu bimbingan';
  }
}

Siswa bacaSiswa() {
  stdout.write('Nama siswa: ');
  String nama = (stdin.readLineSync() ?? '').trim();
  stdout.write('Nilai (pisahkan dengan spasi): ');
  List<int> nilai = (stdin.readLineSync() ?? '')
      .split(' ')
      .map((t) => int.tryParse(t))
      .whereType<int>()
      .toList();
  return Siswa(nama, nilai);
}

void main() {
  stdout.write('Jumlah siswa: ');
  int n = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  List<Siswa> kelas = [];
  for (int i = 0; i < n; i++) {
    kelas.add(bacaSiswa());
  }
  if (kelas.isEmpty) {
    print('Tidak ada data.');
    return;
  }
  print('');
  print('HASIL BELAJAR');
  for (var s in kelas) {
    print('${s.nama}: rata-rata ${s.rataRata.toStringAsFixed(1)} (${s.predikat})');
  }
  var terbaik = kelas.reduce((a, b) => a.rataRata >= b.rataRata ? a : b);
  print('Siswa terbaik: ${terbaik.nama}');
  double rataKelas = kelas.map((s) => s.rataRata).reduce((a, b) => a + b) / kelas.length;
  print('Rata-rata kelas: ${rataKelas.toStringAsFixed(2)}');
}
