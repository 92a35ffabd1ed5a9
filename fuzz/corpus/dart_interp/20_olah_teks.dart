void main() {
  String teks = '  Belajar Pemrograman Dart  ';
  String rapi = teks.trim();
  print('[$rapi]');
  print('Huruf besar: ${rapi.toUpperCase()}');
  print('Huruf kecil: ${rapi.toLowerCase()}');
  print('Panjang: ${rapi.length}');
  print('Kata kedua: ${rapi.split(' ')[1]}');
  print('Lima huruf pertama: ${rapi.substring(0, 5)}');
  print('Ganti: ${rapi.replaceAll('a', '4')}');
  print('Mengandung "Dart"? ${rapi.contains('Dart')}');
  print('Diawali "Bel"? ${rapi.startsWith('Bel')}');
  print('Posisi "Pem": ${rapi.indexOf('Pem')}');
  print('[${'7'.padLeft(3, '0')}] [${'ok'.padRight(5, '.')}]');

  String kata = 'katak';
  String balik = kata.split('').reversed.join();
  print('$kata dibalik menjadi $balik');
  print(kata == balik ? '$kata adalah palindrom' : '$kata bukan palindrom');

  int vokal = 0;
  for (var huruf in rapi.toLowerCase().split('')) {
    if ('aiueo'.contains(huruf)) vokal++;
  }
  print('Jumlah huruf vokal: $vokal');
}
