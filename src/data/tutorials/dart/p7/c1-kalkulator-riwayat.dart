/// Tantangan 1: Kalkulator dengan Riwayat
import 'dart:io';

void main() {
  List<String> riwayat = [];
  bool jalan = true;
  while (jalan) {
    print('1. Tambah  2. Kurang  3. Kali  4. Bagi  5. Riwayat  6. Keluar');
    stdout.write('Pilih: ');
    String pilihan = (stdin.readLineSync() ?? '6').trim();
    switch (pilihan) {
      case '6':
        jalan = false;
        break;
      case '5':
        // TODO: tampilkan isi riwayat, atau "Riwayat kosong" jika belum ada
        break;
      default:
        // TODO: untuk menu 1-4: baca dua angka, hitung, cetak hasilnya,
        //       lalu simpan teks perhitungannya ke riwayat, misalnya "8 + 5 = 13"
        print('Menu $pilihan belum dibuat');
    }
  }
  print('Jumlah perhitungan: ${riwayat.length}');
}
