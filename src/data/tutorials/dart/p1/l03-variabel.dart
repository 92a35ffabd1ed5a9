/// Variabel di Dart
///
/// Menunjukkan cara membuat variabel dengan tipe eksplisit,
/// var (tipe ditebak), final, const, dan tipe nullable.
void main() {
  // ── Tipe ditulis jelas ──
  String nama = 'Budi';
  int umur = 16;
  double tinggi = 165.5;
  bool sudahSekolah = true;

  print('Nama: $nama');
  print('Umur: $umur tahun');
  print('Tinggi: $tinggi cm');
  print('Sudah sekolah? $sudahSekolah');

  // ── var: Dart menebak tipenya dari nilai awal ──
  var kota = 'Bandung'; // kota bertipe String
  print('Kota: $kota');

  // ── Nilai variabel boleh diubah ──
  umur = umur + 1;
  print('Tahun depan umur $nama menjadi $umur');

  // ── final dan const: nilainya tetap ──
  final tahunMasuk = 2024;
  const jumlahHari = 7;
  print('Tahun masuk: $tahunMasuk, satu minggu = $jumlahHari hari');

  // ── Null safety: tanda ? mengizinkan null ──
  String? hobi;
  print('Hobi: ${hobi ?? 'belum diisi'}');
}
