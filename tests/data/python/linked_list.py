# Senarai berantai (linked list) dengan kelas Simpul
class Simpul:
    def __init__(self, data):
        self.data = data
        self.berikut = None

class Senarai:
    def __init__(self):
        self.kepala = None
        self.ukuran = 0

    def tambah_depan(self, data):
        s = Simpul(data)
        s.berikut = self.kepala
        self.kepala = s
        self.ukuran += 1

    def tambah_belakang(self, data):
        s = Simpul(data)
        if self.kepala == None:
            self.kepala = s
        else:
            p = self.kepala
            while p.berikut != None:
                p = p.berikut
            p.berikut = s
        self.ukuran += 1

    def hapus(self, data):
        sebelum = None
        p = self.kepala
        while p != None:
            if p.data == data:
                if sebelum == None:
                    self.kepala = p.berikut
                else:
                    sebelum.berikut = p.berikut
                self.ukuran -= 1
                return True
            sebelum = p
            p = p.berikut
        return False

    def balik(self):
        sebelum = None
        p = self.kepala
        while p != None:
            berikut = p.berikut
            p.berikut = sebelum
            sebelum = p
            p = berikut
        self.kepala = sebelum

    def __str__(self):
        bagian = []
        p = self.kepala
        while p != None:
            bagian.append(str(p.data))
            p = p.berikut
        return " -> ".join(bagian) + " -> None"

s = Senarai()
for x in [3, 1, 4]:
    s.tambah_belakang(x)
s.tambah_depan(0)
print(s, s.ukuran)
print(s.hapus(1), s.hapus(9), s)
s.balik()
print(s)
panjang = Senarai()
for i in range(2000):
    panjang.tambah_depan(i)
print(panjang.ukuran, panjang.kepala.data)
