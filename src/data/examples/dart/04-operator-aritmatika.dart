/// Operator Aritmatika
///
/// Operasi matematika dasar (+, -, *, /, %, ~/) dan fungsi
/// dari library dart:math.
import 'dart:math';

void main() {
  int a = 17;
  int b = 5;

  print('=== Operator Dasar ===');
  print('$a + $b = ${a + b}'); // penjumlahan
  print('$a - $b = ${a - b}'); // pengurangan
  print('$a * $b = ${a * b}'); // perkalian
  print('$a / $b = ${a / b}'); // pembagian desimal: hasilnya double
  print('$a ~/ $b = ${a ~/ b}'); // pembagian bulat: hasilnya int
  print('$a % $b = ${a % b}'); // sisa bagi

  print('');
  print('=== Fungsi dart:math ===');
  print('pow($a, 2) = ${pow(a, 2)}'); // pangkat
  print('sqrt(144) = ${sqrt(144)}'); // akar kuadrat
  print('(-$a).abs() = ${(-a).abs()}'); // nilai mutlak
  print('max($a, $b) = ${max(a, b)}'); // nilai terbesar
  print('min($a, $b) = ${min(a, b)}'); // nilai terkecil
  print('sqrt(2) dengan 3 desimal = ${sqrt(2).toStringAsFixed(3)}');
}
