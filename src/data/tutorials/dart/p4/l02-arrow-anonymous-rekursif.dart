/// Arrow, Anonymous & Rekursif
///
/// Fungsi satu baris dengan =>, fungsi tanpa nama yang
/// dikirim sebagai nilai, dan fungsi yang memanggil dirinya sendiri.
void main() {
  // ── Arrow function ──
  print('Kuadrat 7 = ${kuadrat(7)}');
  print('Apakah 12 genap? ${isGenap(12)}');

  // ── Anonymous function disimpan di variabel ──
  var kali = (int a, int b) => a * b;
  print('6 x 7 = ${kali(6, 7)}');

  // ── Anonymous function sebagai argumen ──
  List<int> angka = [1, 2, 3, 4, 5];
  List<int> kuadratSemua = angka.map((n) => n * n).toList();
  print('Kuadrat semua: $kuadratSemua');
  print('hitung(10, 3) dengan tambah: ${hitung(10, 3, (a, b) => a + b)}');
  print('hitung(10, 3) dengan kurang: ${hitung(10, 3, (a, b) => a - b)}');

  // ── Rekursi ──
  print('5! = ${faktorial(5)}');
  List<int> deret = [];
  for (int i = 0; i < 8; i++) {
    deret.add(fibonacci(i));
  }
  print('8 bilangan Fibonacci pertama: $deret');
}

int kuadrat(int x) => x * x;

bool isGenap(int n) => n % 2 == 0;

/// Menjalankan [operasi] pada [a] dan [b].
int hitung(int a, int b, int Function(int, int) operasi) => operasi(a, b);

/// n! = n x (n-1)!, dengan base case 1! = 0! = 1.
int faktorial(int n) {
  if (n <= 1) return 1; // base case
  return n * faktorial(n - 1); // langkah rekursif
}

/// Bilangan Fibonacci ke-[n]: 0, 1, 1, 2, 3, 5, ...
int fibonacci(int n) => n < 2 ? n : fibonacci(n - 1) + fibonacci(n - 2);
