# Kelas Siswa dengan atribut, metode dan atribut kelas
class Siswa:
    jumlah = 0

    def __init__(self, nama, kelas):
        self.nama = nama
        self.kelas = kelas
        self.nilai = []
        Siswa.jumlah += 1

    def tambah_nilai(self, n):
        self.nilai.append(n)

    def rata_rata(self):
        if len(self.nilai) == 0:
            return 0
        return sum(self.nilai) / len(self.nilai)

    def __str__(self):
        return f"{self.nama} ({self.kelas}) rata-rata {self.rata_rata():.1f}"

budi = Siswa("Budi", "8A")
sari = Siswa("Sari", "8B")
for n in [80, 90, 75]:
    budi.tambah_nilai(n)
sari.tambah_nilai(95)
print(budi)
print(sari)
print(Siswa.jumlah, budi.jumlah, len(budi.nilai))
budi.poin = 0
budi.poin += 10
print(budi.nama, budi.poin)
print(isinstance(budi, Siswa), type(budi).__name__, Siswa.__name__)
semua = [budi, sari]
semua.sort(key=lambda s: s.rata_rata(), reverse=True)
for s in semua:
    print(s.nama, end=" ")
print()
