// Parameter posisi opsional ditulis di dalam kurung siku.
String sapa(String nama, [String? gelar, String salam = 'Halo']) {
  if (gelar != null) {
    return '$salam, $gelar $nama!';
  }
  return '$salam, $nama!';
}

int jumlahkan(int a, [int b = 0, int c = 0]) => a + b + c;

void main() {
  print(sapa('Budi'));
  print(sapa('Siti', 'Ibu'));
  print(sapa('Joko', 'Pak', 'Selamat pagi'));
  print(jumlahkan(1));
  print(jumlahkan(1, 2));
  print(jumlahkan(1, 2, 3));
}
