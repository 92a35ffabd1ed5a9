class Vektor {
  final int x, y;
  const Vektor(this.x, this.y);

  Vektor operator +(Vektor lain) => Vektor(x + lain.x, y + lain.y);
  Vektor operator -(Vektor lain) => Vektor(x - lain.x, y - lain.y);
  Vektor operator *(int k) => Vektor(x * k, y * k);
  Vektor operator -() => Vektor(-x, -y);

  @override
  bool operator ==(Object other) => other is Vektor && other.x == x && other.y == y;

  @override
  int get hashCode => x.hashCode ^ y.hashCode;

  @override
  String toString() => '<$x, $y>';
}

void main() {
  var a = Vektor(1, 2);
  var b = Vektor(3, -1);
  print('a + b = ${a + b}');
  print('a - b = ${a - b}');
  print('a * 3 = ${a * 3}');
  print('-a = ${-a}');
  print('a == Vektor(1, 2)? ${a == Vektor(1, 2)}');
  print('a == b? ${a == b}');
  var jumlah = [a, b, Vektor(0, 5)].reduce((p, q) => p + q);
  print('Jumlah semua = $jumlah');
}
