import 'dart:io';

class Rekening {
  final String nomor;
  final String pemilik;
  double _saldo;
  final List<String> _riwayat = [];

  Rekening(this.nomor, this.pemilik, [this._saldo = 0]);

  double get saldo => _saldo;
  List<String> get riwayat => List.unmodifiable(_riwayat);

  void setor(double jumlah) {
    if (jumlah <= 0) throw ArgumentError('Setoran harus lebih dari nol');
    _saldo += jumlah;
    _riwayat.add('Setor ${jumlah.toStringAsFixed(0)}');
  }

  void tarik(double jumlah) {
    if (jumlah > _saldo) throw StateError('Saldo tidak cukup');
    _saldo -= jumlah;
    _riwayat.add('Tarik ${jumlah.toStringAsFixed(0)}');
  }
}

void main() {
  var rek = Rekening('001', 'Wati', 50000);
  stdout.write('Berapa kali transaksi? ');
  int n = int.tryParse(stdin.readLineSync() ?? '') ?? 0;
  for (int i = 0; i < n; i++) {
    stdout.write('Transaksi (setor/tarik jumlah): ');
    List<String> bagian = (stdin.readLineSync() ?? '').split(' ');
    if (bagian.length != 2) {
      print('Format salah.');
      continue;
    }
    double jumlah = double.tryParse(bagian[1]) ?? 0;
    try {
      if (bagian[0] == 'setor') {
        rek.setor(jumlah);
      } else if (bagian[0] == 'tarik') {
        rek.tarik(jumlah);
      } else {
        print('Jenis transaksi tidak dikenal: ${bagian[0]}');
      }
    } on ArgumentError catch (e) {
      print('Ditolak: ${e.message}');
    } on StateError catch (e) {
      print('Ditolak: ${e.message}');
    }
  }
  print('Saldo akhir ${rek.pemilik}: ${rek.saldo.toStringAsFixed(2)}');
  print('Riwayat: ${rek.riwayat.join(', ')}');
}
