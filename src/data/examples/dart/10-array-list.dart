/// Array (List)
///
/// Koleksi data dengan List: membuat, membaca, mengubah (CRUD),
/// mengurutkan, mencari, membuat dengan List.generate, dan menyaring.
void main() {
  print('=== Membuat dan Membaca ===');
  List<int> angka = [42, 7, 19, 3, 25];
  print('Isi List: $angka');
  print('Elemen pertama: ${angka[0]}');
  print('Elemen terakhir: ${angka[angka.length - 1]}');
  print('Panjang: ${angka.length}');

  print('');
  print('=== Mengubah (CRUD) ===');
  angka[1] = 8; // ubah elemen indeks 1
  print('Ubah indeks 1 -> $angka');
  angka.add(50); // tambah di akhir
  print('add(50) -> $angka');
  angka.insert(0, 1); // sisipkan di awal
  print('insert(0, 1) -> $angka');
  angka.remove(19); // hapus nilai 19
  print('remove(19) -> $angka');
  angka.removeAt(angka.length - 1); // hapus elemen terakhir
  print('removeAt(terakhir) -> $angka');

  print('');
  print('=== Urut, Balik, dan Cari ===');
  angka.sort();
  print('sort() -> $angka');
  print('reversed -> ${angka.reversed.toList()}');
  print('Ada 25? ${angka.contains(25)}, di indeks ${angka.indexOf(25)}');
  print('Ada 100? ${angka.contains(100)}, indexOf = ${angka.indexOf(100)}');

  print('');
  print('=== List.generate dan where ===');
  List<int> kuadrat = List.generate(6, (i) => (i + 1) * (i + 1));
  print('Kuadrat 1-6: $kuadrat');
  List<int> genap = kuadrat.where((n) => n % 2 == 0).toList();
  print('Yang genap: $genap');
}
