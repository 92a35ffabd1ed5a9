/// Fungsi (Function)
///
/// Membuat dan memanggil fungsi: prosedur (void), fungsi dengan
/// nilai kembalian, arrow function, parameter bernama, dan rekursi.

// Prosedur: melakukan sesuatu tanpa mengembalikan nilai.
void garis(int panjang) {
  print('-' * panjang);
}

// Fungsi dengan nilai kembalian.
int luasPersegiPanjang(int p, int l) {
  return p * l;
}

// Arrow function: fungsi dengan satu expression.
double celsiusKeFahrenheit(double c) => c * 9 / 5 + 32;

// Parameter bernama dengan nilai bawaan.
String sapa({String nama = 'Teman', String salam = 'Halo'}) => '$salam, $nama!';

// Rekursi: fungsi yang memanggil dirinya sendiri.
int faktorial(int n) => n <= 1 ? 1 : n * faktorial(n - 1);

// Rata-rata isi sebuah List.
double rataRata(List<int> data) {
  int total = 0;
  for (int x in data) {
    total += x;
  }
  return total / data.length;
}

void main() {
  print('=== Prosedur ===');
  garis(20);
  print('Belajar Fungsi');
  garis(20);

  print('');
  print('=== Nilai Kembalian ===');
  print('Luas 8 x 5 = ${luasPersegiPanjang(8, 5)}');
  print('30 derajat C = ${celsiusKeFahrenheit(30)} derajat F');

  print('');
  print('=== Parameter Bernama ===');
  print(sapa());
  print(sapa(nama: 'Dina'));
  print(sapa(salam: 'Selamat pagi', nama: 'Pak Guru'));

  print('');
  print('=== Rekursi: Faktorial ===');
  for (int i = 1; i <= 7; i++) {
    print('$i! = ${faktorial(i)}');
  }

  print('');
  print('=== Rata-rata ===');
  List<int> nilai = [78, 85, 92, 66, 80];
  print('Rata-rata $nilai = ${rataRata(nilai).toStringAsFixed(1)}');
}
