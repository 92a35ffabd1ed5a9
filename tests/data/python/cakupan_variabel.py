# Cakupan variabel: lokal, global, dan fungsi di dalam fungsi
x = "global"

def baca():
    return x

def ubah_lokal():
    x = "lokal"
    return x

def pemanggil():
    y = "milik pemanggil"
    return lihat()

def lihat():
    return "lihat tidak melihat variabel pemanggil"

def luar():
    pesan = "dari luar"
    def dalam():
        return pesan.upper()
    return dalam()

def penghitung():
    hitung = [0]
    def tambah():
        hitung[0] += 1
        return hitung[0]
    return tambah

print(baca(), ubah_lokal(), x)
print(pemanggil())
print(luar())
t = penghitung()
t()
t()
print(t())
nilai = None
def pakai_none():
    nilai = None
    return nilai
print(nilai, pakai_none())
daftar = [1, 2]
def tambah_global():
    daftar.append(3)
tambah_global()
print(daftar)
