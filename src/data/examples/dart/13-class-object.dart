/// Class & Object
///
/// Membuat class dengan properti, constructor, named constructor,
/// method, getter, setter, dan bentuk teks; lalu List berisi object.
class Siswa {
  String nama;
  int kelas;
  double _nilai; // privat: hanya diubah lewat setter

  // Constructor utama
  Siswa(this.nama, this.kelas, this._nilai);

  // Named constructor: siswa baru kelas 10 tanpa nilai
  Siswa.baru(this.nama)
      : kelas = 10,
        _nilai = 0;

  // Getter
  double get nilai => _nilai;
  bool get lulus => _nilai >= 75;

  // Setter dengan pemeriksaan
  set nilai(double baru) {
    if (baru >= 0 && baru <= 100) _nilai = baru;
  }

  // Method
  void belajar(int jam) {
    nilai = _nilai + jam * 2; // setiap jam belajar menambah 2 poin
  }

  // Bentuk teks object, dipakai oleh print dan interpolasi
  @override
  String toString() => '$nama (kelas $kelas, nilai ${_nilai.toStringAsFixed(1)})';
}

void main() {
  print('=== Membuat Object ===');
  Siswa ani = Siswa('Ani', 11, 72.5);
  Siswa budi = Siswa.baru('Budi');
  print(ani);
  print(budi);

  print('');
  print('=== Method, Getter, Setter ===');
  budi.nilai = 70;
  print('Nilai Budi: ${budi.nilai}, lulus: ${budi.lulus}');
  budi.belajar(4);
  print('Setelah belajar 4 jam: ${budi.nilai}, lulus: ${budi.lulus}');
  budi.nilai = 150; // ditolak oleh setter
  print('Setelah diisi 150: ${budi.nilai}');

  print('');
  print('=== List of Object ===');
  List<Siswa> kelas = [ani, budi, Siswa('Citra', 12, 91)];
  for (Siswa s in kelas) {
    print('- $s ${s.lulus ? 'LULUS' : 'BELUM'}');
  }
}
