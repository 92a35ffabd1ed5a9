# Parameter bawaan, argumen kata kunci, *args dan **kwargs
def sapa(nama, salam="Halo", tanda="!"):
    return f"{salam}, {nama}{tanda}"

def jumlahkan(*angka):
    total = 0
    for a in angka:
        total += a
    return total

def profil(nama, **data):
    teks = nama
    for kunci in data:
        teks += f" | {kunci}={data[kunci]}"
    return teks

def rata_rata(pertama, *sisa):
    semua = [pertama]
    for x in sisa:
        semua.append(x)
    return sum(semua) / len(semua)

print(sapa("Budi"))
print(sapa("Sari", "Selamat pagi"))
print(sapa(tanda=".", nama="Ani"))
print(sapa("Dodi", tanda="?"))
print(jumlahkan(), jumlahkan(1), jumlahkan(1, 2, 3, 4))
print(profil("Citra", kelas="8A", hobi="menari"))
print(rata_rata(4, 8, 6))
def tambah_item(item, daftar=[]):
    daftar.append(item)
    return daftar
print(tambah_item(1), tambah_item(2))
def tambah_aman(item, daftar=None):
    if daftar == None:
        daftar = []
    daftar.append(item)
    return daftar
print(tambah_aman(1), tambah_aman(2))
kuadrat = lambda x: x * x
print(kuadrat(7), list(map(kuadrat, [1, 2, 3])), list(filter(lambda x: x % 2 == 0, range(10))))
print(sorted(["pisang", "apel", "ceri"], key=len), sorted([(2, "b"), (1, "z"), (2, "a")]))
