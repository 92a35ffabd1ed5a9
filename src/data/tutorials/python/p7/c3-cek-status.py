# Tantangan 3: Method Cek Status
class Siswa:
    def __init__(self, nama):
        self.nama = nama
        self.poin = 0

    def tambah_poin(self, jumlah):
        self.poin = self.poin + jumlah

    # TODO: tulis method cek_status(self) yang mengembalikan "Rajin" jika poin >= 50,
    # TODO: selain itu "Kurang aktif"


budi = Siswa("Budi")
budi.tambah_poin(60)
# TODO: cetak status budi memakai budi.cek_status()
print(budi.nama, "punya", budi.poin, "poin")
