/// Operator di Dart
///
/// Menunjukkan operator aritmatika, perbandingan,
/// logika, penugasan gabungan, dan increment.
void main() {
  int a = 17;
  int b = 5;

  // ── Aritmatika ──
  print('$a + $b = ${a + b}');
  print('$a - $b = ${a - b}');
  print('$a * $b = ${a * b}');
  print('$a / $b = ${a / b}');
  print('$a ~/ $b = ${a ~/ b}');
  print('$a % $b = ${a % b}');

  // ── Urutan operasi ──
  print('2 + 3 * 4 = ${2 + 3 * 4}');
  print('(2 + 3) * 4 = ${(2 + 3) * 4}');

  // ── Perbandingan ──
  print('$a > $b ? ${a > b}');
  print('$a == $b ? ${a == b}');

  // ── Logika ──
  bool hadir = true;
  bool tugasSelesai = false;
  print('hadir && tugasSelesai = ${hadir && tugasSelesai}');
  print('hadir || tugasSelesai = ${hadir || tugasSelesai}');
  print('!hadir = ${!hadir}');

  // ── Penugasan gabungan dan increment ──
  int skor = 10;
  skor += 5;
  print('skor += 5 -> $skor');
  skor *= 2;
  print('skor *= 2 -> $skor');
  skor++;
  print('skor++ -> $skor');
}
