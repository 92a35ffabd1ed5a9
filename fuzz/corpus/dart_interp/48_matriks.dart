import 'dart:io';

List<List<int>> buatMatriks(int baris, int kolom, int Function(int, int) isi) {
  return List.generate(baris, (i) => List.generate(kolom, (j) => isi(i, j)));
}

void cetak(List<List<int>> m) {
  for (var baris in m) {
    print(baris.map((x) => x.toString().padLeft(3)).join(''));
  }
}

List<List<int>> transpos(List<List<int>> m) {
  return buatMatriks(m[0].length, m.length, (i, j) => m[j][i]);
}

void main() {
  stdout.write('Ordo matriks: ');
  int n = int.tryParse(stdin.readLineSync() ?? '') ?? 3;
  var a = buatMatriks(n, n, (i, j) => i * n + j + 1);
  print('Matriks A:');
  cetak(a);
  print('Transpos A:');
  cetak(transpos(a));
  int jejak = 0;
  for (int i = 0; i < n; i++) {
    jejak += a[i][i];
  }
  print('Jejak (trace) A = $jejak');
}
