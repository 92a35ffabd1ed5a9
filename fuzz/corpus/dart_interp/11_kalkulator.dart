import 'dart:io';

void main() {
  stdout.write('Angka pertama: ');
  double a = double.tryParse(stdin.readLineSync() ?? '') ?? 0;
  stdout.write('Operator (+, -, *, /, %): ');
  String op = (stdin.readLineSync() ?? '').trim();
  stdout.write('Angka kedua: ');
  double b = double.tryParse(stdin.readLineSync() ?? '') ?? 0;

  switch (op) {
    case '+':
      print('Hasil: ${a + b}');
      break;
    case '-':
      print('Hasil: ${a - b}');
      break;
    case '*':
      print('Hasil: ${a * b}');
      break;
    case '/':
      if (b == 0) {
        print('Tidak bisa membagi dengan nol!');
      } else {
        print('Hasil: ${(a / b).toStringAsFixed(3)}');
      }
      break;
    case '%':
      print('Sisa bagi: ${a % b}');
      break;
    default:
      print('Operator "$op" tidak dikenal.');
  }

  int x = 17, y = 5;
  print('$x ~/ $y = ${x ~/ y}');
  print('$x % $y = ${x % y}');
  print('$x / $y = ${x / y}');
}
