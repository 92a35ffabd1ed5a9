String sapa(String nama) {
  return 'Halo, $nama!';
}

int Function(int) pengali(int faktor) {
  return (x) => x * faktor;
}

void main() {
  var kali3 = pengali(3);
  var daftar = ['ani', 'budi'];
  daftar.forEach((orang) {
    print(sapa(orang));
  });
  var total = 0;
  [1, 2, 3].forEach((n) => total += n);
  print('Total ${total + kali3(2)} dan ${sapa('dunia')}');
  final buffer = StringBuffer();
  buffer.write('a');
  final pola = RegExp(r'[0-9]+');
  print('${buffer.toString()} ${pola.hasMatch('123')}');
}
