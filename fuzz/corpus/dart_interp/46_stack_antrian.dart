// Tumpukan (stack) dan antrian (queue) sederhana dengan List.
class Tumpukan<T> {
  final List<T> _isi = [];

  void dorong(T nilai) => _isi.add(nilai);
  T ambil() => _isi.removeLast();
  T? get puncak => _isi.isEmpty ? null : _isi.last;
  bool get kosong => _isi.isEmpty;
  int get ukuran => _isi.length;
}

bool kurungSeimbang(String teks) {
  var t = Tumpukan<String>();
  const pasangan = {')': '(', ']': '[', '}': '{'};
  for (var c in teks.split('')) {
    if ('([{'.contains(c)) {
      t.dorong(c);
    } else if (pasangan.containsKey(c)) {
      if (t.kosong || t.ambil() != pasangan[c]) return false;
    }
  }
  return t.kosong;
}

void main() {
  var t = Tumpukan<int>();
  for (var i = 1; i <= 3; i++) {
    t.dorong(i * 10);
  }
  print('Puncak: ${t.puncak}, ukuran: ${t.ukuran}');
  while (!t.kosong) {
    print('Ambil ${t.ambil()}');
  }
  print('Puncak tumpukan kosong: ${t.puncak}');

  var antrian = <String>['Ani', 'Budi'];
  antrian.add('Cici');
  while (antrian.isNotEmpty) {
    String giliran = antrian.removeAt(0);
    print('Melayani $giliran, sisa ${antrian.length}');
  }

  for (var s in ['(a + b) * [c]', '{[}]', '((x)']) {
    print('$s seimbang? ${kurungSeimbang(s)}');
  }
}
