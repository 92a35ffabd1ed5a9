import 'dart:io';

void main() {
  stdout.write('Ukuran tabel: ');
  int n = int.tryParse(stdin.readLineSync() ?? '') ?? 5;
  // Baris judul
  var judul = '   |';
  for (int j = 1; j <= n; j++) {
    judul += j.toString().padLeft(4);
  }
  print(judul);
  print('-' * judul.length);
  for (int i = 1; i <= n; i++) {
    var baris = '${i.toString().padLeft(2)} |';
    for (int j = 1; j <= n; j++) {
      baris += (i * j).toString().padLeft(4);
    }
    print(baris);
  }
}
