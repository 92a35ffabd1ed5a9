import 'dart:io';

void main() {
  Map<String, String> kamus = {
    'kucing': 'cat',
    'anjing': 'dog',
    'burung': 'bird',
  };
  kamus['ikan'] = 'fish';
  kamus.putIfAbsent('kucing', () => 'kitten');

  print('Isi kamus (${kamus.length} kata):');
  kamus.forEach((indo, inggris) {
    print('  $indo -> $inggris');
  });

  stdout.write('Kata yang dicari: ');
  String kata = (stdin.readLineSync() ?? '').trim().toLowerCase();
  if (kamus.containsKey(kata)) {
    print('Terjemahan "$kata": ${kamus[kata]}');
  } else {
    print('Kata "$kata" tidak ada di kamus.');
  }

  kamus.remove('burung');
  print('Kunci: ${kamus.keys.toList()}');
  print('Nilai: ${kamus.values.toList()}');

  Map<String, int> stok = {'pensil': 10, 'buku': 4};
  stok.update('pensil', (lama) => lama - 3);
  stok.update('penghapus', (lama) => lama + 1, ifAbsent: () => 7);
  for (var entri in stok.entries) {
    print('${entri.key}: ${entri.value}');
  }
}
