// Parameter bernama: wajib (required) dan bernilai bawaan.
String perkenalan({required String nama, int umur = 15, String kota = 'Bandung'}) {
  return 'Nama saya $nama, umur $umur tahun, tinggal di $kota.';
}

double hitungDiskon(double harga, {double persen = 10, bool member = false}) {
  double potongan = harga * persen / 100;
  if (member) {
    potongan += 5000;
  }
  return harga - potongan;
}

void main() {
  print(perkenalan(nama: 'Sari'));
  print(perkenalan(nama: 'Andi', umur: 16));
  print(perkenalan(kota: 'Surabaya', nama: 'Rina', umur: 14));

  print('Harga akhir: ${hitungDiskon(100000)}');
  print('Harga akhir: ${hitungDiskon(100000, persen: 25)}');
  print('Harga akhir: ${hitungDiskon(100000, member: true, persen: 20)}');
}
