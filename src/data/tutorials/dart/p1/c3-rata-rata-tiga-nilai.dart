/// Tantangan 3: Rata-rata Tiga Nilai
import 'dart:io';

void main() {
  stdout.write('Nilai ujian 1: ');
  int nilai1 = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  stdout.write('Nilai ujian 2: ');
  int nilai2 = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  stdout.write('Nilai ujian 3: ');
  int nilai3 = int.tryParse(stdin.readLineSync() ?? '') ?? 0;

  int total = nilai1 + nilai2 + nilai3;
  print('Total nilai: $total');

  // TODO: hitung rata-rata dari total (hasil / selalu double)
  // TODO: tampilkan LULUS jika rata-rata >= 75, selain itu TIDAK
  // TODO: tentukan nilai huruf: A (>= 90), B (>= 80), C (>= 70), D (>= 60), E
}
