mixin Perenang {
  void berenang() => print('$runtimeType sedang berenang');
}

mixin Penerbang {
  int ketinggian = 0;
  void terbang(int meter) {
    ketinggian += meter;
    print('$runtimeType terbang setinggi $ketinggian meter');
  }
}

class Hewan {
  final String nama;
  Hewan(this.nama);
}

class Bebek extends Hewan with Perenang, Penerbang {
  Bebek(String nama) : super(nama);
}

class Ikan extends Hewan with Perenang {
  Ikan(String nama) : super(nama);
}

void main() {
  var bebek = Bebek('Donal');
  bebek.berenang();
  bebek.terbang(10);
  bebek.terbang(5);
  var ikan = Ikan('Nemo');
  ikan.berenang();
  print('${bebek.nama} adalah Perenang? ${bebek is Perenang}');
  print('${ikan.nama} adalah Penerbang? ${ikan is Penerbang}');
}
