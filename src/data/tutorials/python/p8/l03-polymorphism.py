# Polymorphism
class Persegi:
    def __init__(self, sisi):
        self.sisi = sisi

    def luas(self):
        return self.sisi * self.sisi


class Lingkaran:
    def __init__(self, r):
        self.r = r

    def luas(self):
        return 3.14 * self.r * self.r


def cetak_luas(bangun):
    print(f"{type(bangun).__name__}: {bangun.luas():.2f}")


print("== Satu fungsi, banyak bentuk ==")
for bangun in [Persegi(4), Lingkaran(7)]:
    cetak_luas(bangun)
