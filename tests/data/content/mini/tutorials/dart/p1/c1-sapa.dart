/// Tantangan 1: Sapa
import 'dart:io';

void main() {
  stdout.write('Nama: ');
  String nama = stdin.readLineSync() ?? '';
  // TODO: cetak "Halo, " dan nama
}
