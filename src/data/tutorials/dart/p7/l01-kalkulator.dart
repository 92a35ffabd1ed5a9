/// Kalkulator Sederhana
///
/// Proyek mini: kalkulator console dengan menu berulang,
/// fungsi pembantu, dan penanganan input yang salah.
import 'dart:io';

/// Membaca satu angka; null jika yang diketik bukan angka.
double? bacaAngka(String label) {
  stdout.write(label);
  return double.tryParse((stdin.readLineSync() ?? '').trim());
}

/// Menampilkan angka dengan rapi: 13.0 menjadi 13, 2.25 tetap 2.25.
String rapi(double x) => x == x.roundToDouble() ? x.toInt().toString() : x.toStringAsFixed(2);

void main() {
  print('=== KALKULATOR SEDERHANA ===');
  bool jalan = true;
  while (jalan) {
    // ── Menu ──
    print('');
    print('1. Tambah  2. Kurang  3. Kali  4. Bagi  5. Keluar');
    stdout.write('Pilih menu: ');
    String pilihan = (stdin.readLineSync() ?? '5').trim();

    if (pilihan == '5') {
      jalan = false;
      continue;
    }
    if (!['1', '2', '3', '4'].contains(pilihan)) {
      print('Menu "$pilihan" tidak ada, pilih 1-5.');
      continue;
    }

    // ── Input angka ──
    double? a = bacaAngka('Angka pertama: ');
    double? b = bacaAngka('Angka kedua: ');
    if (a == null || b == null) {
      print('Input harus berupa angka.');
      continue;
    }

    // ── Hitung sesuai menu ──
    switch (pilihan) {
      case '1':
        print('Hasil: ${rapi(a)} + ${rapi(b)} = ${rapi(a + b)}');
        break;
      case '2':
        print('Hasil: ${rapi(a)} - ${rapi(b)} = ${rapi(a - b)}');
        break;
      case '3':
        print('Hasil: ${rapi(a)} x ${rapi(b)} = ${rapi(a * b)}');
        break;
      case '4':
        if (b == 0) {
          print('Tidak bisa membagi dengan nol!');
        } else {
          print('Hasil: ${rapi(a)} : ${rapi(b)} = ${rapi(a / b)}');
        }
        break;
    }
  }
  print('Terima kasih sudah memakai kalkulator!');
}
