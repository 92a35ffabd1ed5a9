# Tantangan 3: Polymorphism Luas
class Persegi:
    def __init__(self, sisi):
        self.sisi = sisi

    def luas(self):
        return self.sisi * self.sisi


# TODO: buat class Segitiga(alas, tinggi) dan Lingkaran(r), masing-masing dengan method luas()
# TODO: tulis fungsi cetak_luas(bangun) yang mencetak bangun.luas()
# TODO: panggil cetak_luas untuk ketiga object
print("Luas persegi sisi 4:", Persegi(4).luas())
