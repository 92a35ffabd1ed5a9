// Kelas abstrak sebagai antarmuka (interface) yang diimplementasikan.
abstract class BisaBergerak {
  void bergerak();
}

abstract class BisaBersuara {
  String bersuara();
}

class Robot implements BisaBergerak, BisaBersuara {
  final String kode;
  int langkah = 0;

  Robot(this.kode);

  @override
  void bergerak() {
    langkah++;
    print('Robot $kode melangkah ($langkah)');
  }

  @override
  String bersuara() => 'Bip bip, saya $kode';
}

class Mobil implements BisaBergerak {
  @override
  void bergerak() => print('Mobil melaju di jalan');
}

void gerakkanSemua(List<BisaBergerak> benda) {
  for (var b in benda) {
    b.bergerak();
  }
}

void main() {
  var r2 = Robot('R2');
  gerakkanSemua([r2, Mobil(), r2]);
  print(r2.bersuara());
  BisaBersuara s = r2;
  if (s is Robot) {
    print('Langkah total: ${s.langkah}');
  }
}
