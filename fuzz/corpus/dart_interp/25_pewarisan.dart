class Hewan {
  String nama;
  int kaki;

  Hewan(this.nama, this.kaki);

  String suara() => '...';

  void perkenalan() {
    print('Saya $nama, berkaki $kaki, suara saya ${suara()}');
  }
}

class Kucing extends Hewan {
  Kucing(String nama) : super(nama, 4);

  @override
  String suara() => 'meong';
}

class Burung extends Hewan {
  bool bisaTerbang;

  Burung(String nama, {this.bisaTerbang = true}) : super(nama, 2);

  @override
  String suara() => 'cuit';

  @override
  void perkenalan() {
    super.perkenalan();
    print(bisaTerbang ? '$nama bisa terbang' : '$nama tidak bisa terbang');
  }
}

void main() {
  var kucing = Kucing('Tom');
  var burung = Burung('Pipit');
  var penguin = Burung('Pingu', bisaTerbang: false);
  kucing.perkenalan();
  burung.perkenalan();
  penguin.perkenalan();
  print(kucing is Hewan);
  print(burung is Kucing);
}
