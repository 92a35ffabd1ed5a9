// Kelas dan fungsi generik.
class Kotak<T> {
  T isi;
  Kotak(this.isi);

  T ambil() => isi;
  void ganti(T baru) => isi = baru;

  @override
  String toString() => 'Kotak berisi $isi';
}

class Pasangan<K, V> {
  final K kunci;
  final V nilai;
  Pasangan(this.kunci, this.nilai);

  @override
  String toString() => '$kunci => $nilai';
}

T pertama<T>(List<T> daftar) => daftar[0];

List<T> ulangi<T>(T nilai, int kali) {
  List<T> hasil = [];
  for (int i = 0; i < kali; i++) {
    hasil.add(nilai);
  }
  return hasil;
}

void main() {
  var angka = Kotak<int>(42);
  var teks = Kotak('halo');
  print(angka);
  print(teks);
  angka.ganti(angka.ambil() + 1);
  print(angka.ambil());

  var p = Pasangan<String, double>('pi', 3.14);
  print(p);
  print(pertama<String>(['x', 'y']));
  print(pertama([10, 20, 30]));
  print(ulangi('ha', 3).join());
  List<Pasangan<String, int>> nilaiSiswa = [Pasangan('Ani', 90), Pasangan('Budi', 85)];
  for (var ps in nilaiSiswa) {
    print('${ps.kunci} mendapat ${ps.nilai}');
  }
}
