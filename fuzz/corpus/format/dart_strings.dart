void main() {
  var name = 'Ani';
  var raw = r'C:\path\to\file { $notInterpolated }';
  var triple = '''
    Halo $name,
  ini baris { dua }
''';
  var tripleDouble = """Satu "kutip" dan 'apostrof'
dua""";
  var nested = 'luar ${name.length > 2 ? "panjang ${name.toUpperCase()}" : 'pendek'} selesai';
  var map = {'a': 1, 'b': 2};
  var lookup = 'nilai ${map['a']! + map['b']!}';
  var rawTriple = r'''tidak ${ada} interpolasi
    di sini''';
  print('$raw\n$triple$tripleDouble $nested $lookup $rawTriple');
}
