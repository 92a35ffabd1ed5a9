class Titik {
  final int x;
  final int y;

  const Titik(this.x, this.y);
  const Titik.asal() : this(0, 0);
  Titik.diagonal(int nilai)
      : x = nilai,
        y = nilai;

  factory Titik.dariTeks(String teks) {
    var bagian = teks.split(',');
    return Titik(int.parse(bagian[0].trim()), int.parse(bagian[1].trim()));
  }

  int jarakManhattan(Titik lain) => (x - lain.x).abs() + (y - lain.y).abs();

  @override
  String toString() => '($x, $y)';
}

void main() {
  const asal = Titik.asal();
  var a = Titik(3, 4);
  var b = Titik.diagonal(2);
  var c = Titik.dariTeks('7, -1');
  print('asal = $asal, a = $a, b = $b, c = $c');
  print('Jarak a ke asal: ${a.jarakManhattan(asal)}');
  print('Jarak b ke c: ${b.jarakManhattan(c)}');
}
