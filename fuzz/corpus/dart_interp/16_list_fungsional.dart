void main() {
  List<int> nilai = [78, 92, 65, 88, 70, 95, 59];

  var lulus = nilai.where((n) => n >= 70).toList();
  var naik5 = nilai.map((n) => n + 5).toList();
  int total = nilai.reduce((a, b) => a + b);
  int tertinggi = nilai.reduce((a, b) => a > b ? a : b);
  double rataRata = total / nilai.length;

  print('Nilai: $nilai');
  print('Lulus (>= 70): $lulus');
  print('Setelah ditambah 5: $naik5');
  print('Total: $total');
  print('Tertinggi: $tertinggi');
  print('Rata-rata: ${rataRata.toStringAsFixed(2)}');
  print('Ada yang di bawah 60? ${nilai.any((n) => n < 60)}');
  print('Semua di atas 50? ${nilai.every((n) => n > 50)}');

  var urut = List<int>.from(nilai)..sort((a, b) => b.compareTo(a));
  print('Urut menurun: $urut');
  print('Tiga terbaik: ${urut.take(3).join(' - ')}');
  print('Nilai asli tidak berubah: $nilai');
}
