void main() {
  // Mencari pasangan pertama yang jumlahnya 10.
  var angka = [2, 4, 7, 3, 6];
  bool ketemu = false;
  luar:
  for (int i = 0; i < angka.length; i++) {
    for (int j = i + 1; j < angka.length; j++) {
      if (angka[i] + angka[j] == 10) {
        print('Pasangan: ${angka[i]} + ${angka[j]}');
        ketemu = true;
        break luar;
      }
    }
  }
  if (!ketemu) print('Tidak ada pasangan.');

  // Melewati baris yang memuat angka negatif.
  var tabel = [
    [1, 2, 3],
    [4, -5, 6],
    [7, 8, 9],
  ];
  baris:
  for (var b in tabel) {
    for (var x in b) {
      if (x < 0) continue baris;
    }
    print('Jumlah baris $b = ${b.reduce((a, c) => a + c)}');
  }
}
