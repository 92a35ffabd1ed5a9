/// Variabel & Tipe Data
///
/// Jenis-jenis variabel dan tipe data bawaan Dart: int, double,
/// String, bool, var, const, dan final.
void main() {
  print('=== Tipe Data Dasar ===');
  int jumlahSiswa = 36; // bilangan bulat
  double tinggiRata = 162.5; // bilangan desimal
  String sekolah = 'SMK Harapan'; // teks
  bool aktif = true; // benar atau salah
  print('int    : $jumlahSiswa');
  print('double : $tinggiRata');
  print('String : $sekolah');
  print('bool   : $aktif');

  print('');
  print('=== Tipe yang Ditebak (var) ===');
  var kota = 'Yogyakarta'; // Dart menebak tipenya: String
  var nilai = 88; // Dart menebak tipenya: int
  print('kota = $kota (${kota.runtimeType})');
  print('nilai = $nilai (${nilai.runtimeType})');

  print('');
  print('=== const dan final ===');
  const double pi = 3.14159; // const: nilainya tetap sejak kompilasi
  final DateTime mulai = DateTime.now(); // final: diisi sekali, saat program berjalan
  print('pi = $pi');
  print('Program ini mulai berjalan pukul ${mulai.hour}:${mulai.minute.toString().padLeft(2, '0')}');

  print('');
  print('=== Ringkasan ===');
  print('$sekolah: $jumlahSiswa siswa, tinggi rata-rata $tinggiRata cm, aktif: $aktif');
}
