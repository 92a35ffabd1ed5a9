// Extension method, typedef dan variabel tingkat atas.
typedef Operasi = int Function(int a, int b);

const String judul = 'Kalkulator Mini';
final Map<String, Operasi> operasi = {
  'tambah': (a, b) => a + b,
  'kurang': (a, b) => a - b,
  'kali': (a, b) => a * b,
};

extension TeksKu on String {
  String get kapital => isEmpty ? this : this[0].toUpperCase() + substring(1);
  int hitungHuruf(String h) => split('').where((c) => c == h).length;
}

extension AngkaKu on int {
  bool get prima {
    if (this < 2) return false;
    for (var i = 2; i * i <= this; i++) {
      if (this % i == 0) return false;
    }
    return true;
  }
}

void main() {
  print(judul);
  operasi.forEach((nama, op) {
    print('${nama.kapital}: 6 dan 3 -> ${op(6, 3)}');
  });
  print('banana'.hitungHuruf('a'));
  print([1, 2, 3, 4, 5, 6, 7].where((n) => n.prima).toList());
}
