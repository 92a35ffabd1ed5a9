/// Latihan Soal 1: Rapor Mini
///
/// Menggabungkan materi Fase 1: variabel, tipe data, operator,
/// pembagian, input, dan String dalam satu program.
import 'dart:io';

void main() {
  // ── Input ──
  stdout.write('Nama siswa: ');
  String nama = (stdin.readLineSync() ?? '').trim();
  stdout.write('Nilai tugas: ');
  int tugas = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  stdout.write('Nilai ujian: ');
  int ujian = int.tryParse(stdin.readLineSync() ?? '') ?? 0;

  // ── Proses ──
  const batasTuntas = 75;
  int total = tugas + ujian;
  double rata = total / 2;
  int rataBulat = total ~/ 2;
  bool tuntas = rata >= batasTuntas;

  // ── Output ──
  print('');
  print('===== RAPOR MINI =====');
  print('Nama       : ${nama.toUpperCase()}');
  print('Total nilai: $total');
  print('Rata-rata  : ${rata.toStringAsFixed(1)} (dibulatkan ke bawah: $rataBulat)');
  print('Tuntas     : $tuntas');
}
