class Rekening:
    bunga = 0.05
    jumlah = 0

    def __init__(self, pemilik, saldo=0):
        self.pemilik = pemilik
        self.saldo = saldo
        Rekening.jumlah += 1

    def setor(self, uang):
        self.saldo += uang
        return self.saldo

    def tambah_bunga(self):
        self.saldo += self.saldo * Rekening.bunga


def ringkas(rekening):
	return f"{rekening.pemilik}: {rekening.saldo:.2f}"


def sapa(nama):
 print("Halo,", nama)


penghitung = 0


def naikkan():
    global penghitung
    penghitung = penghitung + 1


def tampilkan():
    print("penghitung", penghitung)


r = Rekening("Dewi", 100)
r.setor(50)
r.tambah_bunga()
print(ringkas(r))
sapa("Eko")
naikkan()
naikkan()
tampilkan()
print("rekening dibuat:", Rekening.jumlah)
