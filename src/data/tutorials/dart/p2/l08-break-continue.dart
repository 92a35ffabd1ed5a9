/// Break dan Continue
///
/// break menghentikan perulangan; continue melompati
/// sisa putaran dan lanjut ke putaran berikutnya.
void main() {
  // ── continue: lewati bilangan kelipatan 3 ──
  String hasil = '';
  for (int i = 1; i <= 10; i++) {
    if (i % 3 == 0) continue;
    hasil += '$i ';
  }
  print('Tanpa kelipatan 3: ${hasil.trim()}');

  // ── break: berhenti saat yang dicari ditemukan ──
  List<int> nomorAbsen = [4, 9, 15, 21, 30];
  int dicari = 15;
  int posisi = -1;
  for (int i = 0; i < nomorAbsen.length; i++) {
    print('Memeriksa indeks $i (nilai ${nomorAbsen[i]})');
    if (nomorAbsen[i] == dicari) {
      posisi = i;
      break;
    }
  }
  print('$dicari ditemukan di indeks $posisi');

  // ── break di while (true): berhenti sebelum melewati batas ──
  int total = 0;
  int n = 0;
  while (true) {
    n++;
    if (total + n > 20) break;
    total += n;
  }
  print('Jumlah 1 + 2 + ... + ${n - 1} = $total (tidak melewati 20)');
}
