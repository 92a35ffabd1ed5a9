/// Abstract & Polimorfisme
///
/// Abstract class sebagai kerangka, implements sebagai interface,
/// dan polimorfisme: satu List berisi bentuk yang berbeda-beda.
abstract class Bentuk {
  String get nama;
  double luas();
  double keliling();
}

// Interface: kemampuan tambahan yang wajib ditulis ulang
abstract class BisaDigambar {
  String gambar();
}

class Persegi extends Bentuk implements BisaDigambar {
  final double sisi;
  Persegi(this.sisi);

  @override
  String get nama => 'Persegi';

  @override
  double luas() => sisi * sisi;

  @override
  double keliling() => 4 * sisi;

  @override
  String gambar() => '[ ]';
}

class Lingkaran extends Bentuk implements BisaDigambar {
  static const double pi = 3.14159;
  final double jariJari;
  Lingkaran(this.jariJari);

  @override
  String get nama => 'Lingkaran';

  @override
  double luas() => pi * jariJari * jariJari;

  @override
  double keliling() => 2 * pi * jariJari;

  @override
  String gambar() => '( )';
}

class Segitiga extends Bentuk {
  final double alas;
  final double tinggi;
  final double sisiB;
  final double sisiC;
  Segitiga(this.alas, this.tinggi, this.sisiB, this.sisiC);

  @override
  String get nama => 'Segitiga';

  @override
  double luas() => alas * tinggi / 2;

  @override
  double keliling() => alas + sisiB + sisiC;
}

void main() {
  List<Bentuk> bentuk = [Persegi(5), Lingkaran(7), Segitiga(6, 4, 5, 5)];

  print('=== Luas dan Keliling ===');
  double totalLuas = 0;
  for (Bentuk b in bentuk) {
    // Polimorfisme: luas() dan keliling() mengikuti jenis object
    String luas = b.luas().toStringAsFixed(2);
    String keliling = b.keliling().toStringAsFixed(2);
    print('${b.nama}: luas $luas, keliling $keliling');
    totalLuas += b.luas();
  }
  print('Total luas: ${totalLuas.toStringAsFixed(2)}');

  print('');
  print('=== Interface BisaDigambar ===');
  for (Bentuk b in bentuk) {
    if (b is BisaDigambar) {
      print('${b.nama} digambar sebagai ${b.gambar()}');
    } else {
      print('${b.nama} belum bisa digambar');
    }
  }
}
