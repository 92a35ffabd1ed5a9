/// Menjumlahkan dua angka
void main() {
  print('=== Tambah ===');
  print(2 + 3);
}
