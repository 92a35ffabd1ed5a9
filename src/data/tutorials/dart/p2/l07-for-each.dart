/// For-Each Loop
///
/// Menelusuri setiap elemen koleksi dengan for-in dan forEach().
void main() {
  List<String> buah = ['apel', 'jeruk', 'mangga'];

  // ── for-in: ambil elemen satu per satu ──
  for (String b in buah) {
    print('Saya suka $b');
  }

  // ── forEach dengan fungsi ──
  buah.forEach((b) => print('${b.toUpperCase()} (${b.length} huruf)'));

  // ── Menjumlahkan isi List ──
  List<int> nilai = [80, 92, 75, 88];
  int total = 0;
  for (int n in nilai) {
    total += n;
  }
  print('Total nilai: $total, rata-rata: ${total / nilai.length}');

  // ── Butuh nomor urut? pakai for biasa ──
  for (int i = 0; i < buah.length; i++) {
    print('${i + 1}. ${buah[i]}');
  }
}
