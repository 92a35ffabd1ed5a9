// Fungsi sebagai nilai: fungsi panah, fungsi anonim dan closure.
int kuadrat(int x) => x * x;

int terapkan(int nilai, int Function(int) fungsi) {
  return fungsi(nilai);
}

Function buatPenghitung() {
  int hitungan = 0;
  return () {
    hitungan++;
    return hitungan;
  };
}

void main() {
  print(terapkan(5, kuadrat));
  print(terapkan(5, (x) => x + 10));
  var kali3 = (int x) => x * 3;
  print(kali3(7));

  var penghitung = buatPenghitung();
  penghitung();
  penghitung();
  print('Penghitung: ${penghitung()}');

  var angka = [5, 3, 8, 1];
  angka.forEach((n) {
    print('Angka $n, kuadratnya ${kuadrat(n)}');
  });
  final genap = angka.where((n) => n % 2 == 0);
  print('Genap: ${genap.toList()}');
}
