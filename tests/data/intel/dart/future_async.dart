Future<int> hitung(int n) async {
  await Future.delayed(Duration(milliseconds: 1));
  return n * 2;
}

Stream<int> hitungMundur(int dari) async* {
  for (var i = dari; i > 0; i--) {
    yield i;
  }
}

Future<void> main() async {
  final hasil = await hitung(21);
  print('Hasil: $hasil');
  await for (final x in hitungMundur(3)) {
    print(x);
  }
  final semua = await Future.wait([hitung(1), hitung(2)]);
  print(semua);
}
