/// Tantangan 2: Faktorial Rekursif
import 'dart:io';

/// n! = n x (n-1) x ... x 1, dengan 0! = 1.
int faktorial(int n) {
  // TODO: base case: jika n == 0, kembalikan 1
  // TODO: langkah rekursif: kembalikan n * faktorial(n - 1)
  return 1;
}

void main() {
  stdout.write('Hitung faktorial dari: ');
  int n = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  if (n < 0) {
    print('Faktorial hanya untuk bilangan 0 atau lebih');
    return;
  }
  print('$n! = ${faktorial(n)}');
}
