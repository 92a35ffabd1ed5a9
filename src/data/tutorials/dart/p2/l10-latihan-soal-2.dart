/// Latihan Soal 2: Rekap Nilai Kelas
///
/// Menggabungkan materi Fase 2: if-else, switch, ternary,
/// for, continue, dan exception handling.
import 'dart:io';

void main() {
  stdout.write('Berapa siswa? ');
  int jumlah = int.tryParse(stdin.readLineSync() ?? '') ?? 0;

  int total = 0;
  int lulus = 0;
  int tertinggi = 0;
  int terendah = 100;
  int terbaca = 0;

  // ── for + try-catch: baca setiap nilai ──
  for (int i = 1; i <= jumlah; i++) {
    stdout.write('Nilai siswa $i: ');
    String teks = stdin.readLineSync() ?? '';
    int nilai;
    try {
      nilai = int.parse(teks);
    } on FormatException {
      print('  "$teks" bukan angka, dilewati');
      continue;
    }
    terbaca++;
    total += nilai;
    if (nilai >= 75) lulus++;
    if (nilai > tertinggi) tertinggi = nilai;
    if (nilai < terendah) terendah = nilai;
  }

  if (terbaca == 0) {
    print('Tidak ada nilai yang bisa direkap.');
    return;
  }
  double rata = total / terbaca;

  // ── switch expression: predikat kelas ──
  String predikat = switch (rata) {
    >= 85 => 'Sangat Baik',
    >= 75 => 'Baik',
    _ => 'Perlu Perbaikan',
  };

  print('');
  print('Nilai terbaca : $terbaca dari $jumlah');
  print('Rata-rata     : ${rata.toStringAsFixed(2)} ($predikat)');
  print('Tertinggi     : $tertinggi, terendah: $terendah');
  print('Lulus         : $lulus siswa${lulus == terbaca ? ' (semua lulus!)' : ''}');
}
