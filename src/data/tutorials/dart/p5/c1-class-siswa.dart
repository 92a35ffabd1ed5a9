/// Tantangan 1: Class Siswa
class Siswa {
  String nama;
  String kelas;
  int nilai;

  Siswa(this.nama, this.kelas, this.nilai);

  void tampilkan() {
    // TODO: cetak nama, kelas, nilai, dan status LULUS (nilai >= 75) atau TIDAK LULUS
  }
}

void main() {
  List<Siswa> daftar = [
    Siswa('Ani', 'X-1', 88),
    Siswa('Budi', 'X-2', 70),
  ];
  print('Jumlah siswa: ${daftar.length}');
  // TODO: panggil tampilkan() untuk setiap siswa dengan for-in
}
