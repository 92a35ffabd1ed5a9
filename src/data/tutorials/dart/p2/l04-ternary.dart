/// Operator Ternary
///
/// Memilih satu dari dua nilai dalam satu baris:
/// kondisi ? nilaiJikaBenar : nilaiJikaSalah
void main() {
  int nilai = 68;

  // ── Ternary sebagai pengganti if-else pendek ──
  String status = nilai >= 75 ? 'LULUS' : 'REMEDIAL';
  print('Nilai $nilai: $status');

  // ── Ternary di dalam interpolasi ──
  int angka = 7;
  print('$angka adalah bilangan ${angka % 2 == 0 ? 'genap' : 'ganjil'}');

  // ── Ternary bersarang (pakai secukupnya) ──
  int suhu = 31;
  String cuaca = suhu > 30 ? 'panas' : suhu > 20 ? 'sejuk' : 'dingin';
  print('Suhu $suhu derajat: $cuaca');

  // ── ?? : nilai cadangan untuk null ──
  String? namaPanggilan;
  print('Halo, ${namaPanggilan ?? 'teman'}!');
}
