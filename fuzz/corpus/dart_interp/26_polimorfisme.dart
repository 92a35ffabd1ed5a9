import 'dart:math';

abstract class Bentuk {
  String get nama;
  double luas();
  double keliling();

  void cetak() {
    print('$nama: luas ${luas().toStringAsFixed(2)}, keliling ${keliling().toStringAsFixed(2)}');
  }
}

class Lingkaran extends Bentuk {
  final double jariJari;
  Lingkaran(this.jariJari);

  @override
  String get nama => 'Lingkaran';
  @override
  double luas() => pi * jariJari * jariJari;
  @override
  double keliling() => 2 * pi * jariJari;
}

class PersegiPanjang extends Bentuk {
  final double panjang, lebar;
  PersegiPanjang(this.panjang, this.lebar);

  @override
  String get nama => 'Persegi panjang';
  @override
  double luas() => panjang * lebar;
  @override
  double keliling() => 2 * (panjang + lebar);
}

class Segitiga extends Bentuk {
  final double a, b, c;
  Segitiga(this.a, this.b, this.c);

  @override
  String get nama => 'Segitiga';
  @override
  double keliling() => a + b + c;
  @override
  double luas() {
    double s = keliling() / 2;
    return sqrt(s * (s - a) * (s - b) * (s - c));
  }
}

void main() {
  List<Bentuk> daftar = [
    Lingkaran(7),
    PersegiPanjang(4, 6),
    Segitiga(3, 4, 5),
  ];
  double total = 0;
  for (Bentuk b in daftar) {
    b.cetak();
    total += b.luas();
  }
  print('Total luas: ${total.toStringAsFixed(2)}');
  var terbesar = daftar.reduce((x, y) => x.luas() > y.luas() ? x : y);
  print('Bentuk terluas: ${terbesar.nama}');
}
