/// Game Tebak Angka
///
/// Proyek mini: komputer memilih angka acak, pemain menebak
/// dengan petunjuk, dan statistik dicatat setiap ronde.
import 'dart:io';
import 'dart:math';

const int batasBawah = 1;
const int batasAtas = 50;
const int maksPercobaan = 6;

/// Memainkan satu ronde: jumlah percobaan jika menang, 0 jika kalah.
int mainSatuRonde(Random acak) {
  int rahasia = acak.nextInt(batasAtas) + batasBawah;
  for (int percobaan = 1; percobaan <= maksPercobaan; percobaan++) {
    stdout.write('Tebakan ke-$percobaan: ');
    int? tebakan = int.tryParse((stdin.readLineSync() ?? '').trim());
    if (tebakan == null || tebakan < batasBawah || tebakan > batasAtas) {
      print('Masukkan angka $batasBawah sampai $batasAtas (kesempatan tetap terpakai).');
      continue;
    }
    if (tebakan == rahasia) {
      print('Tepat! Angkanya $rahasia, ditebak dalam $percobaan percobaan.');
      return percobaan;
    }
    int selisih = (tebakan - rahasia).abs();
    String petunjuk = tebakan < rahasia ? 'terlalu kecil' : 'terlalu besar';
    String dekat = selisih <= 3 ? ' (sudah dekat!)' : '';
    print('$tebakan $petunjuk$dekat');
  }
  print('Kesempatan habis. Angkanya $rahasia.');
  return 0;
}

void main() {
  Random acak = Random();
  List<int> hasil = [];
  print('=== GAME TEBAK ANGKA ===');
  print('Tebak angka $batasBawah-$batasAtas dalam $maksPercobaan kesempatan.');

  // ── Ronde demi ronde ──
  String lagi = 'y';
  while (lagi == 'y') {
    print('');
    print('--- Ronde ${hasil.length + 1} ---');
    hasil.add(mainSatuRonde(acak));
    stdout.write('Main lagi? (y/t) ');
    lagi = (stdin.readLineSync() ?? 't').trim().toLowerCase();
  }

  // ── Statistik ──
  List<int> menang = hasil.where((p) => p > 0).toList();
  print('');
  print('=== STATISTIK ===');
  print('Ronde dimainkan: ${hasil.length}');
  print('Menang: ${menang.length}, kalah: ${hasil.length - menang.length}');
  if (menang.isNotEmpty) {
    int terbaik = menang.reduce((a, b) => a < b ? a : b);
    double rata = menang.reduce((a, b) => a + b) / menang.length;
    print('Percobaan terbaik: $terbaik, rata-rata: ${rata.toStringAsFixed(1)}');
  }
}
