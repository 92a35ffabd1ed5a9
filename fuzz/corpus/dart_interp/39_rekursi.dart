import 'dart:io';

int pangkat(int dasar, int eksponen) {
  if (eksponen == 0) return 1;
  return dasar * pangkat(dasar, eksponen - 1);
}

int jumlahDigit(int n) {
  if (n < 10) return n;
  return n % 10 + jumlahDigit(n ~/ 10);
}

bool palindrom(String s) {
  if (s.length <= 1) return true;
  if (s[0] != s[s.length - 1]) return false;
  return palindrom(s.substring(1, s.length - 1));
}

int fpb(int a, int b) => b == 0 ? a : fpb(b, a % b);

void hanoi(int n, String asal, String tujuan, String bantu) {
  if (n == 0) return;
  hanoi(n - 1, asal, bantu, tujuan);
  print('Pindahkan cakram $n dari $asal ke $tujuan');
  hanoi(n - 1, bantu, tujuan, asal);
}

void main() {
  stdout.write('Masukkan sebuah kata: ');
  String kata = (stdin.readLineSync() ?? '').toLowerCase();
  print('"$kata" palindrom? ${palindrom(kata)}');
  print('3 pangkat 4 = ${pangkat(3, 4)}');
  print('Jumlah digit 98765 = ${jumlahDigit(98765)}');
  print('FPB 48 dan 36 = ${fpb(48, 36)}');
  hanoi(3, 'A', 'C', 'B');
}
