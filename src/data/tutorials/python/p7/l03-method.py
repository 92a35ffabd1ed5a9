# Method di dalam class
class Siswa:
    def __init__(self, nama):
        self.nama = nama
        self.poin = 0

    def tambah_poin(self, jumlah):
        self.poin = self.poin + jumlah

    def info(self):
        return f"{self.nama} punya {self.poin} poin"


print("== Object baru ==")
budi = Siswa("Budi")
print(budi.info())

print("== Setelah menambah poin ==")
budi.tambah_poin(20)
budi.tambah_poin(15)
print(budi.info())
