/// Constructor & Getter/Setter
///
/// Berbagai bentuk constructor, properti privat, serta
/// getter dan setter yang menjaga data tetap benar.
class Siswa {
  final String nama;
  int _nilai = 0; // privat: diawali garis bawah

  // ── Constructor utama dengan parameter bernama ──
  Siswa(this.nama, {int nilai = 0}) {
    this.nilai = nilai; // lewat setter agar tetap diperiksa
  }

  // ── Named constructor ──
  Siswa.baru(String nama) : this(nama, nilai: 0);

  // ── Getter: dibaca seperti properti ──
  int get nilai => _nilai;
  bool get lulus => _nilai >= 75;
  String get predikat => _nilai >= 90 ? 'A' : _nilai >= 80 ? 'B' : _nilai >= 70 ? 'C' : 'D';

  // ── Setter: menolak nilai di luar 0-100 ──
  set nilai(int baru) {
    if (baru < 0 || baru > 100) {
      print('Nilai $baru ditolak untuk $nama (harus 0-100)');
      return;
    }
    _nilai = baru;
  }
}

void main() {
  Siswa ani = Siswa('Ani', nilai: 88);
  Siswa bayu = Siswa.baru('Bayu');

  print('${ani.nama}: nilai ${ani.nilai}, predikat ${ani.predikat}, lulus ${ani.lulus}');
  print('${bayu.nama}: nilai ${bayu.nilai}, lulus ${bayu.lulus}');

  // ── Setter dipakai seperti mengisi properti ──
  bayu.nilai = 105;
  bayu.nilai = 79;
  print('${bayu.nama} sekarang: nilai ${bayu.nilai}, predikat ${bayu.predikat}, lulus ${bayu.lulus}');
}
