/// Tantangan 1: Nilai & Predikat
import 'dart:io';

void main() {
  stdout.write('Masukkan nilai (0-100): ');
  int? nilai = int.tryParse(stdin.readLineSync() ?? '');

  if (nilai == null || nilai < 0 || nilai > 100) {
    print('Nilai harus angka 0 sampai 100');
    return;
  }
  print('Nilai: $nilai');

  // TODO: status LULUS jika nilai >= 75, selain itu TIDAK (pakai ternary)
  // TODO: grade A (>= 90), B (>= 80), C (>= 70), D (>= 60), E (pakai if-else)
  // TODO: predikat Sangat Baik (A), Baik (B/C), Perlu Perbaikan (D/E)
}
