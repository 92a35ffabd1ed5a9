/// Tantangan 2: Todo List dengan Prioritas
import 'dart:io';

void main() {
  // Setiap tugas disimpan sebagai Map: {'nama': ..., 'prioritas': ..., 'selesai': ...}
  List<Map<String, dynamic>> tugas = [];

  while (true) {
    print('1. Tambah  2. Lihat  3. Tandai selesai  4. Hapus  5. Keluar');
    stdout.write('Pilih: ');
    String menu = (stdin.readLineSync() ?? '5').trim();
    if (menu == '5') break;

    if (menu == '1') {
      stdout.write('Nama tugas: ');
      String nama = (stdin.readLineSync() ?? '').trim();
      stdout.write('Prioritas (tinggi/sedang/rendah): ');
      String prioritas = (stdin.readLineSync() ?? 'sedang').trim();
      tugas.add({'nama': nama, 'prioritas': prioritas, 'selesai': false});
      print('Ditambahkan: $nama ($prioritas)');
    }
    // TODO: menu 2: tampilkan semua tugas bernomor, prioritas tinggi lebih dulu
    // TODO: menu 3: tandai tugas nomor tertentu sebagai selesai
    // TODO: menu 4: hapus tugas nomor tertentu
  }
  print('Total tugas: ${tugas.length}');
}
