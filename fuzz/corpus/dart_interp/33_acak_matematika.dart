import 'dart:math';

void main() {
  var acak = Random();
  int dadu = acak.nextInt(6) + 1;
  print('Dadu bernilai antara 1 dan 6? ${dadu >= 1 && dadu <= 6}');

  List<int> lemparan = [];
  for (int i = 0; i < 20; i++) {
    lemparan.add(acak.nextInt(6) + 1);
  }
  print('Banyak lemparan: ${lemparan.length}');
  print('Semua dalam rentang? ${lemparan.every((x) => x >= 1 && x <= 6)}');

  double pecahan = acak.nextDouble();
  print('Pecahan acak di [0, 1)? ${pecahan >= 0 && pecahan < 1}');

  print('Akar 144 = ${sqrt(144)}');
  print('2 pangkat 10 = ${pow(2, 10)}');
  print('Maksimum 7 dan 3 = ${max(7, 3)}');
  print('Minimum 7 dan 3 = ${min(7, 3)}');
  print('Pi dua desimal = ${pi.toStringAsFixed(2)}');
  print('Pembulatan 2.5 = ${2.5.round()}, 2.4 = ${2.4.round()}');
  print('Lantai -2.5 = ${(-2.5).floor()}, atap 2.1 = ${2.1.ceil()}');
  print('Nilai mutlak -8 = ${(-8).abs()}');
}
