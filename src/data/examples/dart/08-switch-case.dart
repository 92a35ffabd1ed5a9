/// Switch-Case
///
/// Banyak cabang dari satu nilai dengan switch, case, break,
/// dan default, dilanjutkan dengan switch expression.
import 'dart:io';

void main() {
  print('=== Nama Hari ===');
  stdout.write('Masukkan angka hari (1-7): ');
  int angka = int.tryParse((stdin.readLineSync() ?? '').trim()) ?? 0;

  String hari;
  switch (angka) {
    case 1:
      hari = 'Senin';
      break;
    case 2:
      hari = 'Selasa';
      break;
    case 3:
      hari = 'Rabu';
      break;
    case 4:
      hari = 'Kamis';
      break;
    case 5:
      hari = 'Jumat';
      break;
    case 6:
      hari = 'Sabtu';
      break;
    case 7:
      hari = 'Minggu';
      break;
    default:
      hari = '';
  }

  if (hari.isEmpty) {
    print('Angka tidak valid, harus 1-7');
    return;
  }
  print('Hari ke-$angka adalah $hari');

  print('');
  print('=== Jenis Hari ===');
  // Case kosong berurutan berbagi satu kode: 6 dan 7 sama-sama akhir pekan.
  switch (angka) {
    case 6:
    case 7:
      print('$hari adalah akhir pekan');
      break;
    default:
      print('$hari adalah hari sekolah');
  }

  // Switch expression (Dart 3) langsung menghasilkan nilai.
  String kegiatan = switch (angka) {
    1 || 3 || 5 => 'praktik coding',
    2 || 4 => 'belajar teori',
    6 => 'proyek mandiri',
    _ => 'istirahat',
  };
  print('Kegiatan: $kegiatan');
}
