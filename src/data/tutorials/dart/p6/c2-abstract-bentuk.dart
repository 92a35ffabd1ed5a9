/// Tantangan 2: Abstract Class Bentuk
abstract class Bentuk {
  double luas();
}

// TODO: class Persegi extends Bentuk dengan properti sisi
// TODO: class Lingkaran extends Bentuk dengan properti jariJari (pakai 3.14159)

void main() {
  List<Bentuk> semua = [];
  // TODO: isi semua dengan beberapa Persegi dan Lingkaran
  for (Bentuk b in semua) {
    print('Luas: ${b.luas().toStringAsFixed(2)}');
  }
  print('Jumlah bentuk: ${semua.length}');
}
