import 'dart:io';

bool isPrima(int n) {
  if (n < 2) return false;
  for (int i = 2; i * i <= n; i++) {
    if (n % i == 0) {
      return false;
    }
  }
  return true;
}

void main() {
  stdout.write('Cari bilangan prima sampai: ');
  int batas = int.tryParse(stdin.readLineSync() ?? '') ?? 20;
  List<int> prima = [];
  for (int n = 2; n <= batas; n++) {
    if (isPrima(n)) prima.add(n);
  }
  print('Ada ${prima.length} bilangan prima: $prima');

  stdout.write('Cek satu bilangan: ');
  int cek = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  if (isPrima(cek)) {
    print('$cek adalah bilangan prima');
  } else {
    print('$cek bukan bilangan prima');
  }
}
