/// Inheritance (Pewarisan)
///
/// Class anak (Kucing, Burung) mewarisi class induk (Hewan)
/// dan meng-override method suara().
class Hewan {
  String nama;
  int umur;

  Hewan(this.nama, this.umur);

  String suara() => '(diam)';

  void perkenalan() {
    print('$nama, $umur tahun, bersuara: ${suara()}');
  }
}

class Kucing extends Hewan {
  String warnaBulu;

  // super(...) meneruskan nama dan umur ke constructor Hewan
  Kucing(String nama, int umur, this.warnaBulu) : super(nama, umur);

  @override
  String suara() => 'Meong!';

  void mendengkur() => print('$nama mendengkur... purr');
}

class Burung extends Hewan {
  bool bisaTerbang;

  Burung(String nama, int umur, {this.bisaTerbang = true}) : super(nama, umur);

  @override
  String suara() => 'Cuit cuit!';

  @override
  void perkenalan() {
    super.perkenalan(); // jalankan versi induk lebih dulu
    print('  ${bisaTerbang ? 'bisa' : 'tidak bisa'} terbang');
  }
}

void main() {
  print('=== Object dari Class Anak ===');
  Kucing kucing = Kucing('Oyen', 3, 'oranye');
  kucing.perkenalan();
  kucing.mendengkur();
  print('Warna bulu ${kucing.nama}: ${kucing.warnaBulu}');

  print('');
  print('=== Perulangan dengan Tipe Induk ===');
  List<Hewan> kebunBinatang = [
    kucing,
    Burung('Kaka', 2),
    Burung('Pingu', 5, bisaTerbang: false),
    Hewan('Kura-kura', 40),
  ];
  for (Hewan h in kebunBinatang) {
    h.perkenalan(); // method yang jalan mengikuti jenis object
  }
  print('Jumlah hewan: ${kebunBinatang.length}');
}
