# Pewarisan kelas dan super()
class Bentuk:
    def __init__(self, nama):
        self.nama = nama

    def luas(self):
        return 0

    def keliling(self):
        return 0

    def info(self):
        return f"{self.nama}: luas={self.luas():.2f}, keliling={self.keliling():.2f}"

class Persegi(Bentuk):
    def __init__(self, sisi):
        super().__init__("Persegi")
        self.sisi = sisi

    def luas(self):
        return self.sisi ** 2

    def keliling(self):
        return 4 * self.sisi

class Lingkaran(Bentuk):
    def __init__(self, r):
        super().__init__("Lingkaran")
        self.r = r

    def luas(self):
        return 3.14159 * self.r ** 2

    def keliling(self):
        return 2 * 3.14159 * self.r

class PersegiPanjang(Persegi):
    def __init__(self, p, l):
        super().__init__(p)
        self.nama = "Persegi panjang"
        self.l = l

    def luas(self):
        return self.sisi * self.l

    def keliling(self):
        return 2 * (self.sisi + self.l)

    def info(self):
        return super().info() + " (turunan Persegi)"

bentuk = [Persegi(4), Lingkaran(2.5), PersegiPanjang(3, 7), Bentuk("Titik")]
for b in bentuk:
    print(b.info())
print(isinstance(bentuk[2], Persegi), isinstance(bentuk[1], Persegi), issubclass(PersegiPanjang, Bentuk))
total = 0
for b in bentuk:
    total += b.luas()
print(round(total, 3))
