/// List & Set
///
/// List menyimpan data berurutan (boleh kembar);
/// Set menyimpan data unik tanpa kembar.
void main() {
  // ── Membuat dan membaca List ──
  List<int> nilai = [80, 75, 90];
  print('Nilai awal: $nilai');
  print('Elemen pertama: ${nilai[0]}, terakhir: ${nilai.last}');
  print('Jumlah elemen: ${nilai.length}');

  // ── Mengubah isi List ──
  nilai.add(85);
  nilai.insert(0, 60);
  nilai[1] = 82;
  print('Setelah add, insert, dan ubah: $nilai');
  nilai.remove(75);
  nilai.removeAt(0);
  print('Setelah remove dan removeAt: $nilai');

  // ── Mencari dan mengurutkan ──
  print('Ada nilai 90? ${nilai.contains(90)}');
  print('Posisi nilai 85: ${nilai.indexOf(85)}');
  nilai.sort();
  print('Urut naik: $nilai');
  print('Urut turun: ${nilai.reversed.toList()}');

  // ── Set: data unik ──
  Set<String> hadir = {'Ani', 'Budi', 'Citra'};
  bool ditambah = hadir.add('Ani');
  print('Menambah Ani lagi berhasil? $ditambah');
  print('Siswa hadir: $hadir (${hadir.length} orang)');

  // ── Operasi himpunan ──
  Set<String> ekskulMusik = {'Budi', 'Dewi'};
  print('Hadir dan ikut musik: ${hadir.intersection(ekskulMusik)}');
  print('Gabungan: ${hadir.union(ekskulMusik)}');

  // ── Menghapus data kembar dari List ──
  List<int> dadu = [3, 5, 3, 6, 5, 1];
  print('Angka dadu berbeda: ${dadu.toSet()}');
}
