/// Pembagian di Dart: / desimal vs ~/ bulat
///
/// Membandingkan pembagian desimal, pembagian bulat,
/// dan sisa bagi, termasuk pada bilangan negatif.
void main() {
  int kue = 7;
  int anak = 2;

  // ── / selalu menghasilkan double ──
  double bagiDesimal = kue / anak;
  print('$kue / $anak = $bagiDesimal');
  print('10 / 2 = ${10 / 2}');

  // ── ~/ membuang bagian desimal (hasilnya int) ──
  int bagiBulat = kue ~/ anak;
  print('$kue ~/ $anak = $bagiBulat');

  // ── % memberi sisa pembagian ──
  int sisa = kue % anak;
  print('$kue % $anak = $sisa');
  print('Setiap anak mendapat $bagiBulat kue, sisa $sisa kue');

  // ── Bilangan negatif ──
  print('-7 ~/ 2 = ${-7 ~/ 2}');
  print('-7 % 2 = ${-7 % 2}');
  print('(-7).remainder(2) = ${(-7).remainder(2)}');

  // ── Mengubah double menjadi int ──
  double rata = 82.6;
  print('rata.toInt() = ${rata.toInt()}');
  print('rata.round() = ${rata.round()}');
}
