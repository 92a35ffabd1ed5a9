/// Konstruktor & Destruktor
///
/// Berbagai jenis constructor dan siklus hidup object.
/// Dart tidak punya destruktor: memori dibereskan otomatis oleh
/// garbage collector, jadi pembersihan ditulis di method dispose().
class Produk {
  final String nama;
  final int harga;
  int stok;
  bool _aktif = true;

  static int jumlahDibuat = 0;

  // 1. Constructor utama
  Produk(this.nama, this.harga, {this.stok = 0}) {
    jumlahDibuat++;
    print('Produk "$nama" dibuat');
  }

  // 2. Named constructor
  Produk.gratis(String nama) : this(nama, 0, stok: 1);

  // 3. Constructor dari Map, misalnya data yang dibaca dari file
  Produk.dariMap(Map<String, dynamic> data)
      : this(data['nama'] as String, data['harga'] as int, stok: data['stok'] as int? ?? 0);

  // 4. Factory constructor: boleh memilih object yang dikembalikan
  factory Produk.dariTeks(String teks) {
    List<String> bagian = teks.split(';');
    if (bagian.length != 2) {
      return Produk.gratis('Produk tanpa nama');
    }
    return Produk(bagian[0], int.tryParse(bagian[1]) ?? 0);
  }

  // 5. Salinan: object baru dengan sebagian data diganti
  Produk salin({int? harga}) => Produk(nama, harga ?? this.harga, stok: stok);

  // Pengganti destruktor: dipanggil sendiri saat object selesai dipakai
  void dispose() {
    _aktif = false;
    print('Produk "$nama" ditutup');
  }

  @override
  String toString() => '$nama: Rp$harga, stok $stok${_aktif ? '' : ' (nonaktif)'}';
}

void main() {
  print('=== Membuat Object ===');
  Produk buku = Produk('Buku Tulis', 5000, stok: 20);
  Produk stiker = Produk.gratis('Stiker');
  Produk pensil = Produk.dariMap({'nama': 'Pensil', 'harga': 3000, 'stok': 15});
  Produk penghapus = Produk.dariTeks('Penghapus;2000');
  Produk rusak = Produk.dariTeks('data salah');

  print('');
  print('=== Isi Object ===');
  for (Produk p in [buku, stiker, pensil, penghapus, rusak]) {
    print(p);
  }

  print('');
  print('=== Salinan ===');
  Produk bukuDiskon = buku.salin(harga: 4000);
  print('Asli  : $buku');
  print('Salin : $bukuDiskon');

  print('');
  print('=== Siklus Hidup ===');
  rusak.dispose();
  print(rusak);
  print('Jumlah produk yang pernah dibuat: ${Produk.jumlahDibuat}');
}
