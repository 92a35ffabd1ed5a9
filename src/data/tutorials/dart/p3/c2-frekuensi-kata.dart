/// Tantangan 2: Frekuensi Kata
import 'dart:io';

void main() {
  stdout.write('Masukkan kalimat: ');
  String kalimat = (stdin.readLineSync() ?? '').toLowerCase().trim();
  List<String> kata = kalimat.split(' ');
  print('Jumlah kata: ${kata.length}');

  Map<String, int> frekuensi = {};
  // TODO: untuk setiap kata, tambah hitungannya di frekuensi
  //       (kata yang baru ditemukan mulai dari 1)
  // TODO: cetak setiap kata beserta jumlah kemunculannya
  print('Frekuensi: $frekuensi');
}
