class Buku {
  String judul;
  String penulis;
  int halaman;
  bool dipinjam = false;

  Buku(this.judul, this.penulis, this.halaman);

  void pinjam() {
    if (dipinjam) {
      print('"$judul" sedang dipinjam orang lain.');
    } else {
      dipinjam = true;
      print('Kamu meminjam "$judul".');
    }
  }

  void kembalikan() {
    dipinjam = false;
    print('"$judul" sudah dikembalikan.');
  }

  String info() => '$judul oleh $penulis ($halaman halaman)';

  @override
  String toString() => 'Buku($judul)';
}

void main() {
  var buku1 = Buku('Laskar Pelangi', 'Andrea Hirata', 529);
  var buku2 = Buku('Bumi', 'Tere Liye', 440);
  print(buku1.info());
  print(buku2.info());
  buku1.pinjam();
  buku1.pinjam();
  buku1.kembalikan();
  buku1.pinjam();
  print(buku2);
  print('Total halaman: ${buku1.halaman + buku2.halaman}');
}
