/// Matriks (2D Array)
///
/// List di dalam List: membuat, mengisi, mengakses,
/// dan mengolah matriks.
void main() {
  print('=== Matriks 3 x 3 ===');
  List<List<int>> a = [
    [1, 2, 3],
    [4, 5, 6],
    [7, 8, 9],
  ];
  cetakMatriks(a);

  print('');
  print('=== Mengakses Elemen ===');
  // a[baris][kolom], keduanya dihitung dari 0
  print('Baris 2, kolom 3: ${a[1][2]}');

  print('');
  print('=== Transpose ===');
  // Matriks 3 x 3 berisi nol, lalu baris dan kolom ditukar
  List<List<int>> t = List.generate(3, (_) => List.filled(3, 0));
  for (int i = 0; i < 3; i++) {
    for (int j = 0; j < 3; j++) {
      t[j][i] = a[i][j];
    }
  }
  cetakMatriks(t);

  print('');
  print('=== Penjumlahan 2 x 2 ===');
  List<List<int>> p = [
    [1, 2],
    [3, 4],
  ];
  List<List<int>> q = [
    [5, 6],
    [7, 8],
  ];
  List<List<int>> jumlah = List.generate(2, (i) => List.generate(2, (j) => p[i][j] + q[i][j]));
  cetakMatriks(jumlah);

  print('');
  print('=== Diagonal Utama ===');
  List<int> diagonal = [];
  int total = 0;
  for (int i = 0; i < a.length; i++) {
    diagonal.add(a[i][i]);
    total += a[i][i];
  }
  print('Diagonal: $diagonal, jumlahnya $total');
}

/// Mencetak matriks baris demi baris, angka rata kanan.
void cetakMatriks(List<List<int>> m) {
  for (List<int> baris in m) {
    print(baris.map((x) => x.toString().padLeft(3)).join(' '));
  }
}
