void main() {
  List<String> buah = ['apel', 'jeruk', 'mangga'];
  print('Awal: $buah');
  buah.add('pisang');
  buah.insert(1, 'anggur');
  print('Setelah tambah: $buah');
  print('Jumlah buah: ${buah.length}');
  print('Buah pertama: ${buah.first}, terakhir: ${buah.last}');
  print('Indeks mangga: ${buah.indexOf('mangga')}');
  print('Ada durian? ${buah.contains('durian')}');

  buah.remove('jeruk');
  String dihapus = buah.removeAt(0);
  print('Dihapus: $dihapus, sisa: $buah');

  buah.sort();
  print('Urut: $buah');
  print('Terbalik: ${buah.reversed.toList()}');
  print('Dua pertama: ${buah.sublist(0, 2)}');

  List<int> angka = List.filled(5, 0, growable: true);
  for (int i = 0; i < angka.length; i++) {
    angka[i] = (i + 1) * 10;
  }
  print('Angka: $angka');
  angka.clear();
  print('Kosong? ${angka.isEmpty}');
}
