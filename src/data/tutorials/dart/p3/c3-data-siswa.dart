/// Tantangan 3: Data Siswa
void main() {
  List<Map<String, dynamic>> siswa = [
    {'nama': 'Ani', 'kelas': 'X-1', 'nilai': 88},
    {'nama': 'Budi', 'kelas': 'X-2', 'nilai': 72},
    {'nama': 'Citra', 'kelas': 'X-1', 'nilai': 95},
    {'nama': 'Dodi', 'kelas': 'X-3', 'nilai': 64},
  ];
  print('Jumlah siswa: ${siswa.length}');

  // TODO: tampilkan semua siswa, satu baris per siswa: nama, kelas, dan nilai
  // TODO: buat List berisi siswa yang nilainya >= 75 (pakai where atau for-in)
  // TODO: hitung dan tampilkan rata-rata nilai siswa yang lolos filter
}
