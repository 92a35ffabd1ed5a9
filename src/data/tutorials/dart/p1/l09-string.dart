/// String di Dart
///
/// Menunjukkan interpolasi, penggabungan, dan method
/// penting pada String.
void main() {
  String namaDepan = 'Siti';
  String namaBelakang = 'Aminah';

  // ── Interpolasi dan penggabungan ──
  String lengkap = '$namaDepan $namaBelakang';
  print('Nama lengkap: $lengkap');
  print('Panjang nama: ${lengkap.length} karakter');
  print('Gabung dengan +: ' + namaDepan + '-' + namaBelakang);

  // ── Method yang sering dipakai ──
  print('Huruf besar: ${lengkap.toUpperCase()}');
  print('Huruf kecil: ${lengkap.toLowerCase()}');
  print('3 huruf pertama: ${lengkap.substring(0, 3)}');
  print('Mengandung "Amin"? ${lengkap.contains('Amin')}');
  print('Huruf pertama: ${lengkap[0]}');

  // ── Membersihkan dan memecah teks ──
  String input = '   belajar dart   ';
  print('Sebelum trim: [$input]');
  print('Sesudah trim: [${input.trim()}]');
  List<String> kata = 'saya suka belajar'.split(' ');
  print('Hasil split: $kata');
  print('Jumlah kata: ${kata.length}');

  // ── Karakter khusus ──
  print('Baris 1\nBaris 2');
  print('It\'s Dart!');
  print('Harga: \$5');
}
