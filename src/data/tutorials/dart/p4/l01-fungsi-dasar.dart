/// Fungsi Dasar & Parameter
///
/// Membuat fungsi dengan nilai kembalian, parameter posisi,
/// parameter opsional, dan parameter bernama.
void main() {
  // ── Memanggil fungsi tanpa nilai kembalian ──
  sapa('Rudi');

  // ── Fungsi dengan nilai kembalian ──
  int luas = luasPersegiPanjang(4, 3);
  print('Luas persegi panjang 4 x 3 = $luas');
  print('Luas 10 x 2 = ${luasPersegiPanjang(10, 2)}');

  // ── Parameter opsional [ ] dengan nilai bawaan ──
  print(hargaSetelahDiskon(100000));
  print(hargaSetelahDiskon(100000, 25));

  // ── Parameter bernama { } ──
  cetakKartu(nama: 'Sari', kelas: 'X-2');
  cetakKartu(kelas: 'XI-1', nama: 'Tono', nomor: 7);
}

/// Mencetak salam untuk [nama]; tidak mengembalikan nilai.
void sapa(String nama) {
  print('Halo, $nama! Selamat belajar fungsi.');
}

/// Mengembalikan luas persegi panjang.
int luasPersegiPanjang(int panjang, int lebar) {
  return panjang * lebar;
}

/// [persen] opsional; jika tidak diisi, diskonnya 10%.
String hargaSetelahDiskon(int harga, [int persen = 10]) {
  int potongan = harga * persen ~/ 100;
  return 'Harga $harga diskon $persen% menjadi ${harga - potongan}';
}

/// Parameter bernama: urutannya bebas, [nomor] punya nilai bawaan.
void cetakKartu({required String nama, required String kelas, int nomor = 1}) {
  print('Kartu #$nomor: $nama ($kelas)');
}
