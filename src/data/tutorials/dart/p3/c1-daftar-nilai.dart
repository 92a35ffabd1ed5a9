/// Tantangan 1: Daftar Nilai
import 'dart:io';

void main() {
  List<int> nilai = [];
  for (int i = 1; i <= 5; i++) {
    stdout.write('Nilai siswa ke-$i: ');
    nilai.add(int.tryParse(stdin.readLineSync() ?? '') ?? 0);
  }
  print('Data nilai: $nilai');

  // TODO: tampilkan jumlah siswa dengan nilai.length
  // TODO: hitung total dan rata-rata dengan for-in
  // TODO: cari nilai tertinggi dan terendah dengan for-in (tanpa max/min)
}
