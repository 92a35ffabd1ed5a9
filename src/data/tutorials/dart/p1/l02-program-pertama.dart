/// Program Dart Pertama
///
/// Program paling sederhana: fungsi main() dan print().
void main() {
  // ── Titik masuk program ──
  // Dart selalu mulai dari fungsi main().
  print('Halo, Dunia!');
  print('Ini program Dart pertamaku.');

  // ── Statement dijalankan berurutan dari atas ke bawah ──
  print('Baris 1');
  print('Baris 2');
  print('Baris 3');

  // ── Baris kosong ──
  print('');
  print('Selesai!');
}
