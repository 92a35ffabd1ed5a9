nama = "Budi"
umur = 16
tinggi = 165.5
aktif = True

print(f"Nama: {nama}, umur {umur} tahun")
print(f"Tinggi: {tinggi} cm, aktif: {aktif}")
print(type(nama), type(umur), type(tinggi), type(aktif))
