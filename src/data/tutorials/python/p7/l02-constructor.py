# Constructor & atribut
class Siswa:
    def __init__(self, nama, kelas):
        self.nama = nama
        self.kelas = kelas


print("== Object dibuat lewat constructor ==")
budi = Siswa("Budi", "7A")
siti = Siswa("Siti", "7B")
print(budi.nama, budi.kelas)
print(siti.nama, siti.kelas)

print("== Mengubah atribut ==")
budi.kelas = "8A"
print(budi.nama, "sekarang di kelas", budi.kelas)
