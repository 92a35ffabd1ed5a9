class Siswa {
  static int jumlah = 0;
  static const String sekolah = 'SMP Nusantara';

  final String nama;
  final int nomor;

  Siswa(this.nama) : nomor = ++jumlah;

  static String judul() => 'Daftar siswa $sekolah';

  @override
  String toString() => '$nomor. $nama';
}

class MatematikaKu {
  static int kuadrat(int x) => x * x;
  static bool genap(int x) => x % 2 == 0;
}

void main() {
  print(Siswa.judul());
  var daftar = [Siswa('Ani'), Siswa('Budi'), Siswa('Cici')];
  for (var s in daftar) {
    print(s);
  }
  print('Jumlah siswa: ${Siswa.jumlah}');
  print('Kuadrat 9 = ${MatematikaKu.kuadrat(9)}');
  print('12 genap? ${MatematikaKu.genap(12)}');
}
