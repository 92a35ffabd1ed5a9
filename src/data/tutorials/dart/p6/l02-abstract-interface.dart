/// Abstract & Interface
///
/// Abstract class sebagai kerangka yang wajib dilengkapi,
/// implements sebagai janji menyediakan method, dan mixin.
abstract class Bentuk {
  String get nama;
  double luas(); // method abstract: tanpa isi

  // Method biasa boleh ada di abstract class.
  void cetak() {
    print('$nama: luas ${luas().toStringAsFixed(2)}');
  }
}

class Persegi extends Bentuk {
  final double sisi;
  Persegi(this.sisi);

  @override
  String get nama => 'Persegi $sisi';

  @override
  double luas() => sisi * sisi;
}

class Lingkaran extends Bentuk {
  final double r;
  Lingkaran(this.r);

  @override
  String get nama => 'Lingkaran r=$r';

  @override
  double luas() => 3.14159 * r * r;
}

// ── Interface: dipakai dengan implements ──
abstract class BisaDicetak {
  String keTeks();
}

class Sertifikat implements BisaDicetak {
  final String penerima;
  Sertifikat(this.penerima);

  @override
  String keTeks() => 'Sertifikat untuk $penerima';
}

// ── Mixin: kemampuan tambahan untuk banyak class ──
mixin BisaBerbunyi {
  void bunyi() => print('Ding!');
}

class Bel with BisaBerbunyi {}

void main() {
  List<Bentuk> bentuk = [Persegi(4), Lingkaran(3)];
  double total = 0;
  for (Bentuk b in bentuk) {
    b.cetak();
    total += b.luas();
  }
  print('Total luas: ${total.toStringAsFixed(2)}');

  BisaDicetak dokumen = Sertifikat('Nadia');
  print(dokumen.keTeks());

  Bel().bunyi();
}
