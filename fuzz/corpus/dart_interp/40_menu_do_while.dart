import 'dart:io';

void main() {
  List<String> tugas = [];
  int pilihan;
  do {
    print('--- MENU TUGAS ---');
    print('1. Tambah tugas');
    print('2. Lihat tugas');
    print('3. Hapus tugas pertama');
    print('0. Keluar');
    stdout.write('Pilihan: ');
    pilihan = int.tryParse(stdin.readLineSync() ?? '0') ?? -1;

    switch (pilihan) {
      case 1:
        stdout.write('Nama tugas: ');
        String nama = stdin.readLineSync() ?? '';
        tugas.add(nama);
        print('Tugas "$nama" ditambahkan.');
        break;
      case 2:
        if (tugas.isEmpty) {
          print('Belum ada tugas.');
        } else {
          for (int i = 0; i < tugas.length; i++) {
            print('${i + 1}. ${tugas[i]}');
          }
        }
        break;
      case 3:
        if (tugas.isNotEmpty) {
          print('Menghapus "${tugas.removeAt(0)}".');
        }
        break;
      case 0:
        print('Sampai jumpa!');
        break;
      default:
        print('Pilihan tidak tersedia.');
    }
  } while (pilihan != 0);
}
