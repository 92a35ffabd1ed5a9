/// Map & Iterable
///
/// Map menyimpan pasangan kunci-nilai; method Iterable
/// (where, map, fold, any, every) mengolah koleksi.
void main() {
  // ── Membuat dan membaca Map ──
  Map<String, int> stok = {'pensil': 12, 'buku': 5, 'penggaris': 8};
  print('Stok pensil: ${stok['pensil']}');
  print('Stok penghapus: ${stok['penghapus'] ?? 0}');

  // ── Menambah, mengubah, menghapus ──
  stok['penghapus'] = 20;
  stok['buku'] = stok['buku']! - 2;
  stok.remove('penggaris');
  print('Stok sekarang: $stok');
  print('Ada kunci "buku"? ${stok.containsKey('buku')}');

  // ── Menelusuri Map ──
  stok.forEach((barang, jumlah) {
    print('- $barang: $jumlah buah');
  });
  print('Semua barang: ${stok.keys.toList()}');

  // ── Method Iterable pada List ──
  List<int> nilai = [65, 80, 92, 70, 88];
  List<int> lulus = nilai.where((n) => n >= 75).toList();
  List<String> label = nilai.map((n) => n >= 75 ? 'L' : 'R').toList();
  int total = nilai.fold(0, (jumlah, n) => jumlah + n);
  print('Nilai lulus: $lulus');
  print('Label: ${label.join(' ')}');
  print('Total: $total');
  print('Ada yang di atas 90? ${nilai.any((n) => n > 90)}');
  print('Semua di atas 60? ${nilai.every((n) => n > 60)}');

  // ── Menghitung kemunculan dengan Map ──
  Map<String, int> hitung = {};
  for (String huruf in 'banana'.split('')) {
    hitung[huruf] = (hitung[huruf] ?? 0) + 1;
  }
  print('Jumlah huruf pada "banana": $hitung');
}
