void main() {
  Set<String> kelasA = {'Budi', 'Sari', 'Andi', 'Rina'};
  Set<String> kelasB = {'Andi', 'Dewi', 'Rina', 'Joko'};

  print('Kelas A: $kelasA');
  print('Kelas B: $kelasB');
  print('Gabungan: ${kelasA.union(kelasB)}');
  print('Irisan: ${kelasA.intersection(kelasB)}');
  print('Hanya di A: ${kelasA.difference(kelasB)}');

  var angka = <int>{};
  for (var x in [3, 1, 3, 2, 1, 5]) {
    angka.add(x);
  }
  print('Angka unik: $angka, banyaknya ${angka.length}');
  print('Berisi 5? ${angka.contains(5)}');
  bool baru = angka.add(3);
  print('Menambah 3 lagi berhasil? $baru');
  angka.remove(1);
  print('Setelah menghapus 1: $angka');
}
