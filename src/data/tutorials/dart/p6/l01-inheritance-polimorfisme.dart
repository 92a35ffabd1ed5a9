/// Inheritance & Polimorfisme
///
/// Class anak mewarisi class induk dengan extends, menimpa
/// method dengan @override, dan memanggil induk dengan super.
class Kendaraan {
  final String nama;
  final int roda;

  Kendaraan(this.nama, this.roda);

  String suara() => '...';

  void info() {
    print('$nama beroda $roda berbunyi "${suara()}"');
  }
}

class Motor extends Kendaraan {
  Motor(String nama) : super(nama, 2);

  @override
  String suara() => 'brum brum';
}

class Truk extends Kendaraan {
  final int muatanTon;

  Truk(String nama, this.muatanTon) : super(nama, 6);

  @override
  String suara() => 'tin tin';

  @override
  void info() {
    super.info(); // jalankan versi induk dulu
    print('  muatan maksimal $muatanTon ton');
  }
}

class Sepeda extends Kendaraan {
  Sepeda() : super('Sepeda', 2);

  @override
  String suara() => 'kring kring';
}

void main() {
  // ── Polimorfisme: satu List bertipe induk ──
  List<Kendaraan> garasi = [Motor('Motor Bebek'), Truk('Truk Pasir', 8), Sepeda()];
  for (Kendaraan k in garasi) {
    k.info(); // method yang dijalankan sesuai object-nya
  }

  // ── Memeriksa jenis object ──
  for (Kendaraan k in garasi) {
    if (k is Truk) {
      print('${k.nama} adalah truk dengan muatan ${k.muatanTon} ton');
    }
  }
}
