/// Tantangan 1: Hierarki Hewan
class Hewan {
  final String nama;
  Hewan(this.nama);

  String suara() => '...';

  void perkenalan() {
    print('Aku $nama, suaraku ${suara()}');
  }
}

// TODO: buat class Kucing extends Hewan yang meng-override suara() menjadi 'meong'
// TODO: buat class Anjing extends Hewan yang meng-override suara() menjadi 'guk guk'

void main() {
  List<Hewan> kebun = [Hewan('Hewan misterius')];
  // TODO: tambahkan object Kucing dan Anjing ke dalam kebun
  for (Hewan h in kebun) {
    h.perkenalan();
  }
}
