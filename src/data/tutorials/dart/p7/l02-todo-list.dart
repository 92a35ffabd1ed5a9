/// Aplikasi Todo List
///
/// Proyek mini: pengelola tugas dengan menu, class Tugas,
/// dan List untuk menyimpan semua tugas.
import 'dart:io';

class Tugas {
  final String nama;
  bool selesai = false;

  Tugas(this.nama);

  @override
  String toString() => '[${selesai ? 'x' : ' '}] $nama';
}

/// Menampilkan [label] lalu membaca satu baris jawaban.
String baca(String label) {
  stdout.write(label);
  return (stdin.readLineSync() ?? '').trim();
}

void tampilkan(List<Tugas> daftar) {
  if (daftar.isEmpty) {
    print('Belum ada tugas.');
    return;
  }
  for (int i = 0; i < daftar.length; i++) {
    print('${i + 1}. ${daftar[i]}');
  }
  int beres = daftar.where((t) => t.selesai).length;
  print('Selesai $beres dari ${daftar.length} tugas');
}

/// Nomor tugas (mulai dari 1) menjadi indeks List, atau null jika tidak ada.
int? pilihNomor(List<Tugas> daftar) {
  int? nomor = int.tryParse(baca('Nomor tugas: '));
  if (nomor == null || nomor < 1 || nomor > daftar.length) {
    print('Nomor tidak ditemukan.');
    return null;
  }
  return nomor - 1;
}

void main() {
  List<Tugas> daftar = [];
  print('=== DAFTAR TUGAS ===');
  while (true) {
    print('');
    print('1. Tambah  2. Lihat  3. Tandai selesai  4. Hapus  5. Keluar');
    String menu = baca('Pilih: ');
    if (menu == '5' || menu.isEmpty) break;

    switch (menu) {
      case '1':
        String nama = baca('Nama tugas: ');
        if (nama.isEmpty) {
          print('Nama tugas tidak boleh kosong.');
        } else {
          daftar.add(Tugas(nama));
          print('Tugas "$nama" ditambahkan.');
        }
        break;
      case '2':
        tampilkan(daftar);
        break;
      case '3':
        int? indeksSelesai = pilihNomor(daftar);
        if (indeksSelesai != null) {
          daftar[indeksSelesai].selesai = true;
          print('"${daftar[indeksSelesai].nama}" ditandai selesai.');
        }
        break;
      case '4':
        int? indeksHapus = pilihNomor(daftar);
        if (indeksHapus != null) {
          Tugas dihapus = daftar.removeAt(indeksHapus);
          print('"${dihapus.nama}" dihapus.');
        }
        break;
      default:
        print('Menu "$menu" tidak dikenal.');
    }
  }
  int sisa = daftar.where((t) => !t.selesai).length;
  print('Sampai jumpa! Tugas yang belum selesai: $sisa');
}
