void main() {
  var sb = StringBuffer();
  sb.write('Daftar hadir: ');
  var nama = ['Ani', 'Budi', 'Cici', 'Dodi'];
  for (int i = 0; i < nama.length; i++) {
    sb.write(nama[i]);
    if (i < nama.length - 1) sb.write(', ');
  }
  print(sb.toString());

  var laporan = StringBuffer()
    ..writeln('LAPORAN NILAI')
    ..writeln('=' * 13)
    ..write('Rata-rata kelas: ')
    ..write(82.5);
  print(laporan);
  print('Panjang laporan: ${laporan.length}');

  var angka = StringBuffer();
  for (var i = 1; i <= 5; i++) {
    angka.write(i);
  }
  print(angka.toString().split('').reversed.join());
}
