class Akun {
  String? email;
  Akun(this.email);
}

int panjang(String? s) {
  if (s == null) {
    return 0;
  }
  return s.length;
}

void main() {
  var akun = Akun(null);
  print(akun.email?.length ?? 0);
  String? kota;
  kota = 'Bandung';
  print(kota.length);
  print(panjang('abc'));
  late String nanti;
  nanti = 'siap';
  print(nanti.toUpperCase());
  try {
    throw FormatException('salah');
  } on FormatException catch (e) {
    print('Galat: ${e.message}');
  }
}
