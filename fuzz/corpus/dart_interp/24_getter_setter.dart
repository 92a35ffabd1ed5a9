class Rekening {
  final String pemilik;
  int _saldo = 0;

  Rekening(this.pemilik);

  int get saldo => _saldo;

  set saldo(int nilai) {
    if (nilai < 0) {
      print('Saldo tidak boleh negatif.');
      return;
    }
    _saldo = nilai;
  }

  bool get kosong => _saldo == 0;
}

class Persegi {
  double sisi;
  Persegi(this.sisi);
  double get luas => sisi * sisi;
  double get keliling => 4 * sisi;
  set luas(double nilai) => sisi = nilai / sisi;
}

void main() {
  var r = Rekening('Dina');
  print('Kosong? ${r.kosong}');
  r.saldo = 50000;
  r.saldo = -100;
  print('Saldo ${r.pemilik}: ${r.saldo}');

  var p = Persegi(3);
  print('Luas: ${p.luas}, keliling: ${p.keliling}');
  p.sisi = 5;
  print('Luas baru: ${p.luas}');
}
