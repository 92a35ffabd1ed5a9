# Dictionary
siswa = {"nama": "Budi", "kelas": "7A", "nilai": 90}

print("Nama:", siswa["nama"])
print("Kelas:", siswa["kelas"])

siswa["hobi"] = "ngoding"
print("Semua data:", siswa)
print("Kunci:", list(siswa.keys()))
print("Nilai:", list(siswa.values()))

if "nama" in siswa:
    print("Ada kunci 'nama'")

print("---")

# Set (otomatis unik)
duplikat = [1, 2, 2, 3, 3, 3, 4]
unik = set(duplikat)
print("Asli:", duplikat)
print("Unik:", unik)

a = {1, 2, 3}
b = {3, 4, 5}
print("Gabungan:", a | b)
print("Irisan:", a & b)
