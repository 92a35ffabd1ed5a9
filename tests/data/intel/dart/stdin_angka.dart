import 'dart:io';

void main() {
  stdout.write('Masukkan angka: ');
  var baris = stdin.readLineSync();
  if (baris == null) return;
  int n = int.parse(baris.trim());
  final kuadrat = n * n;
  print('Kuadrat dari $n adalah $kuadrat');
  var teks = stdin.readLineSync() ?? '';
  int? nilai = int.tryParse(teks);
  if (nilai != null) {
    print('Nilai: ${nilai.abs()}');
  }
}
