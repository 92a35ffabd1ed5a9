class Barang {
  final String nama;
  final int harga;
  int stok;

  Barang(this.nama, this.harga, this.stok);

  int get nilai => harga * stok;
}

void main() {
  List<Barang> gudang = [
    Barang('Pensil', 2000, 50),
    Barang('Buku tulis', 5000, 22),
    Barang('Penggaris', 3500, 0),
    Barang('Tas', 120000, 3),
  ];

  gudang.sort((a, b) => a.harga.compareTo(b.harga));
  print('Urut harga termurah:');
  for (var b in gudang) {
    print('- ${b.nama.padRight(12)} Rp${b.harga} x ${b.stok}');
  }

  var habis = gudang.where((b) => b.stok == 0).map((b) => b.nama).toList();
  print('Stok habis: $habis');

  int totalNilai = 0;
  for (var b in gudang) {
    totalNilai += b.nilai;
  }
  print('Nilai seluruh barang: Rp$totalNilai');

  gudang.sort((a, b) => b.nilai.compareTo(a.nilai));
  print('Nilai terbesar: ${gudang.first.nama} (Rp${gudang.first.nilai})');

  Map<String, int> ringkasan = {for (var b in gudang) b.nama: b.stok};
  print(ringkasan);
}
