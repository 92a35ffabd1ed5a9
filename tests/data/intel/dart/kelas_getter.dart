class Persegi {
  final double sisi;
  int _ubah = 0;
  Persegi(this.sisi);

  double get luas => sisi * sisi;
  double get keliling {
    return 4 * sisi;
  }

  set catatan(int v) {
    _ubah = v;
  }

  String ringkas() => 'Persegi $sisi (diubah $_ubah kali)';
}

void main() {
  var p = Persegi(3);
  p.catatan = 2;
  print('Luas ${p.luas}, keliling ${p.keliling}');
  print(p.ringkas());
  print(p.sisi.toStringAsFixed(2));
}
