/// Program Pengenalan Dart
///
/// Menunjukkan istilah dasar: statement, expression,
/// keyword, dan identifier dalam satu program kecil.
void main() {
  // ── Statement: satu perintah yang diakhiri titik koma ──
  print('Selamat datang di Dart!');

  // ── Expression: potongan kode yang menghasilkan nilai ──
  print(3 + 4);
  print(10 > 7);

  // ── Keyword dan identifier ──
  // `int` adalah keyword, `tahunRilis` adalah identifier buatan kita.
  int tahunRilis = 2011;
  print('Dart pertama kali diperkenalkan tahun $tahunRilis');

  // ── Semua nilai adalah objek ──
  print('Tipe dari 42 adalah ${42.runtimeType}');
  print('42 genap? ${42.isEven}');
}
