import 'dart:io';

void main() {
  stdout.write('Masukkan batas: ');
  int batas = int.tryParse(stdin.readLineSync() ?? '') ?? 10;
  int jumlahGenap = 0;
  int jumlahGanjil = 0;
  var i = 1;
  while (i <= batas) {
    if (i % 2 == 0) {
      jumlahGenap += i;
    } else {
      jumlahGanjil += i;
    }
    i++;
  }
  print('Jumlah bilangan genap 1..$batas = $jumlahGenap');
  print('Jumlah bilangan ganjil 1..$batas = $jumlahGanjil');
  print('Selisih = ${jumlahGanjil - jumlahGenap}');
  print(batas.isEven ? '$batas adalah genap' : '$batas adalah ganjil');
}
