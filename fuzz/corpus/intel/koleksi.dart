void main() {
  var angka = [5, 3, 8, 1];
  angka.sort();
  var unik = {1, 2, 2, 3};
  unik.add(4);
  var kosong = <int>{};
  kosong.add(7);
  var nilai = {'ani': 90, 'budi': 75};
  nilai['cici'] = 88;
  var skor = <String, int>{};
  skor.putIfAbsent('x', () => 1);
  final genap = angka.where((a) => a.isEven).toList();
  print('$angka $unik $kosong $nilai $skor $genap');
  for (final entri in nilai.entries) {
    print('${entri.key}: ${entri.value}');
  }
  print('-' * 20);
  print(angka.map((x) => x * 2).join(', '));
}
