import 'dart:io';

int faktorialRekursif(int n) {
  if (n <= 1) return 1;
  return n * faktorialRekursif(n - 1);
}

int faktorialLoop(int n) {
  int hasil = 1;
  for (int i = 2; i <= n; i++) {
    hasil *= i;
  }
  return hasil;
}

void main() {
  stdout.write('Hitung faktorial dari: ');
  final n = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  if (n < 0) {
    print('Faktorial bilangan negatif tidak didefinisikan.');
    return;
  }
  print('$n! (rekursif) = ${faktorialRekursif(n)}');
  print('$n! (perulangan) = ${faktorialLoop(n)}');
  for (var k = 0; k <= 5; k++) {
    print('$k! = ${faktorialLoop(k)}');
  }
}
