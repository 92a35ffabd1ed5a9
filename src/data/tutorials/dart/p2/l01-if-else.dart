/// Percabangan If-Else
///
/// Menentukan status dan predikat nilai dengan if, else if,
/// dan else, serta kondisi gabungan dengan && dan ||.
void main() {
  int nilai = 85;

  // ── if-else sederhana ──
  if (nilai >= 75) {
    print('Nilai $nilai: LULUS');
  } else {
    print('Nilai $nilai: BELUM LULUS');
  }

  // ── if - else if - else: diperiksa dari atas ──
  String predikat;
  if (nilai >= 90) {
    predikat = 'A';
  } else if (nilai >= 80) {
    predikat = 'B';
  } else if (nilai >= 70) {
    predikat = 'C';
  } else {
    predikat = 'D';
  }
  print('Predikat: $predikat');

  // ── Kondisi gabungan ──
  int umur = 17;
  bool punyaKartuPelajar = true;
  if (umur >= 17 && punyaKartuPelajar) {
    print('Boleh ikut lomba tingkat SMA');
  }
  if (umur < 13 || umur > 18) {
    print('Di luar rentang usia lomba');
  } else {
    print('Usia $umur masuk rentang lomba');
  }
}
