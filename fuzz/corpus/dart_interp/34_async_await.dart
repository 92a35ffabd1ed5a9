Future<String> ambilData(String nama, int jeda) async {
  await Future.delayed(Duration(milliseconds: jeda));
  return 'Data $nama';
}

Future<int> hitungLambat(int n) async {
  int total = 0;
  for (int i = 1; i <= n; i++) {
    total += i;
    await Future.delayed(Duration.zero);
  }
  return total;
}

Future<void> main() async {
  print('Mulai mengambil data...');
  String a = await ambilData('siswa', 20);
  print(a);
  String b = await ambilData('guru', 10);
  print(b);
  int jumlah = await hitungLambat(5);
  print('Jumlah 1..5 = $jumlah');

  Future<String> nanti = ambilData('kelas', 5);
  print('Menunggu data kelas...');
  print(await nanti);

  var semua = await Future.wait([hitungLambat(3), hitungLambat(4)]);
  print('Hasil bersama: $semua');
  print('Selesai.');
}
