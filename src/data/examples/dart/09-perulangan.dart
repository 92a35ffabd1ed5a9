/// Perulangan (Loop)
///
/// Lima cara mengulang di Dart: for, while, do-while, for-in,
/// dan forEach, ditambah continue, break, dan pola bintang.
void main() {
  print('=== For ===');
  for (int i = 1; i <= 5; i++) {
    print('Perulangan ke-$i');
  }

  print('');
  print('=== While: Hitung Mundur ===');
  int hitung = 5;
  while (hitung > 0) {
    print('$hitung...');
    hitung--;
  }
  print('Meluncur!');

  print('');
  print('=== Do-While: Kelipatan Dua ===');
  int nilai = 1;
  do {
    print('nilai = $nilai');
    nilai *= 2;
  } while (nilai <= 32);

  print('');
  print('=== For-in dan forEach ===');
  List<String> buah = ['Apel', 'Mangga', 'Jeruk'];
  for (String b in buah) {
    print('Buah: $b');
  }
  buah.forEach((b) => print('$b punya ${b.length} huruf'));

  print('');
  print('=== Continue dan Break ===');
  for (int i = 1; i <= 10; i++) {
    if (i == 3) continue; // lewati 3
    if (i == 7) break; // berhenti di 7
    print('i = $i');
  }

  print('');
  print('=== Pola Bintang ===');
  for (int baris = 1; baris <= 5; baris++) {
    print('*' * baris); // String dikali int: teks diulang
  }
}
