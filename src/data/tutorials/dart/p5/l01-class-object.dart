/// Class & Object
///
/// Class adalah cetak biru; object adalah benda nyata
/// yang dibuat dari cetak biru itu.
class Buku {
  // ── Properti: data milik setiap object ──
  String judul;
  String penulis;
  int halaman;
  int halamanDibaca = 0;

  // ── Constructor singkat ──
  Buku(this.judul, this.penulis, this.halaman);

  // ── Method: perilaku object ──
  void baca(int jumlah) {
    halamanDibaca += jumlah;
    if (halamanDibaca > halaman) halamanDibaca = halaman;
  }

  double persenSelesai() => halamanDibaca / halaman * 100;

  void info() {
    String persen = persenSelesai().toStringAsFixed(0);
    print('"$judul" oleh $penulis: $halamanDibaca/$halaman halaman ($persen%)');
  }
}

void main() {
  // ── Membuat object dari class ──
  Buku novel = Buku('Jejak di Pulau Seribu', 'Rina Santoso', 240);
  Buku komik = Buku('Robot Sekolah', 'Dimas Pratama', 80);

  // ── Memanggil method dan membaca properti ──
  novel.baca(60);
  komik.baca(50);
  komik.baca(50);
  novel.info();
  komik.info();
  print('Judul novel: ${novel.judul}');

  // ── Setiap object punya datanya sendiri ──
  List<Buku> rak = [novel, komik];
  int totalHalaman = 0;
  for (Buku b in rak) {
    totalHalaman += b.halaman;
  }
  print('Total halaman di rak: $totalHalaman');
}
