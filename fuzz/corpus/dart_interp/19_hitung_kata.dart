import 'dart:io';

void main() {
  stdout.write('Tulis sebuah kalimat: ');
  String kalimat = stdin.readLineSync() ?? '';
  List<String> kata = kalimat
      .toLowerCase()
      .split(' ')
      .where((k) => k.isNotEmpty)
      .toList();

  Map<String, int> frekuensi = {};
  for (String k in kata) {
    frekuensi[k] = (frekuensi[k] ?? 0) + 1;
  }

  print('Jumlah kata: ${kata.length}');
  List<String> kunci = frekuensi.keys.toList()..sort();
  for (final k in kunci) {
    print('$k: ${frekuensi[k]}');
  }
  String terpanjang = kata.isEmpty ? '' : kata.reduce((a, b) => b.length > a.length ? b : a);
  print('Kata terpanjang: $terpanjang');
}
