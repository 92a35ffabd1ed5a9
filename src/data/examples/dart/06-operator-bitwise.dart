/// Operator Bitwise
///
/// Operasi pada tingkat bit: AND, OR, XOR, NOT, dan geser (shift).
/// Bilangan ditampilkan sebagai 8 digit biner agar mudah dibandingkan.
void main() {
  int a = 12; // 00001100
  int b = 10; // 00001010

  print('=== Nilai Awal ===');
  print('a = $a -> ${biner(a)}');
  print('b = $b -> ${biner(b)}');

  print('');
  print('=== Operator Bit ===');
  print('a & b  = ${a & b} -> ${biner(a & b)}'); // AND: 1 jika keduanya 1
  print('a | b  = ${a | b} -> ${biner(a | b)}'); // OR: 1 jika salah satu 1
  print('a ^ b  = ${a ^ b} -> ${biner(a ^ b)}'); // XOR: 1 jika berbeda
  print('~a     = ${~a} -> ${biner(~a)} (8 bit terakhir)'); // NOT: semua bit dibalik
  print('a << 2 = ${a << 2} -> ${biner(a << 2)}'); // geser kiri 2 = kali 4
  print('a >> 2 = ${a >> 2} -> ${biner(a >> 2)}'); // geser kanan 2 = bagi 4

  print('');
  print('=== Pemakaian ===');
  for (int n in [7, 12]) {
    // Bit paling kanan bernilai 1 berarti bilangan ganjil.
    String jenis = (n & 1) == 1 ? 'ganjil' : 'genap';
    print('$n & 1 = ${n & 1} -> $n $jenis');
  }
  int angka = 9;
  print('$angka << 3 = ${angka << 3} (sama dengan $angka x 8)');
}

/// [n] sebagai 8 digit biner, misalnya 12 menjadi 00001100.
String biner(int n) => (n & 0xFF).toRadixString(2).padLeft(8, '0');
