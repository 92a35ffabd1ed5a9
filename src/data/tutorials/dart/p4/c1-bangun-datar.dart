/// Tantangan 1: Fungsi Bangun Datar
import 'dart:math';

/// Luas persegi dengan panjang [sisi].
int luasPersegi(int sisi) {
  // TODO: kembalikan sisi x sisi
  return 0;
}

/// Keliling persegi dengan panjang [sisi].
int kelilingPersegi(int sisi) {
  // TODO: kembalikan 4 x sisi
  return 0;
}

/// Luas lingkaran dengan jari-jari [r].
double luasLingkaran(double r) {
  // TODO: kembalikan pi x r x r (pi dari dart:math)
  return 0;
}

void main() {
  print('Nilai pi dari dart:math: ${pi.toStringAsFixed(4)}');
  print('Luas persegi sisi 5: ${luasPersegi(5)}');
  print('Keliling persegi sisi 5: ${kelilingPersegi(5)}');
  print('Luas lingkaran r = 7: ${luasLingkaran(7).toStringAsFixed(2)}');
}
