import 'dart:io';

List<int> deretFibonacci(int banyak) {
  final deret = <int>[];
  int a = 0, b = 1;
  for (int i = 0; i < banyak; i++) {
    deret.add(a);
    final berikut = a + b;
    a = b;
    b = berikut;
  }
  return deret;
}

void main() {
  stdout.write('Berapa suku Fibonacci? ');
  int banyak = int.tryParse(stdin.readLineSync() ?? '') ?? 10;
  List<int> deret = deretFibonacci(banyak);
  print('Deret: ${deret.join(', ')}');
  print('Suku terakhir: ${deret.isEmpty ? 0 : deret.last}');
  int jumlah = deret.fold(0, (total, x) => total + x);
  print('Jumlah semua suku: $jumlah');
  print('Suku genap: ${deret.where((x) => x.isEven).toList()}');
}
