# Parameter & nilai kembali
def sapa(nama, pesan="Halo"):
    return f"{pesan}, {nama}!"


def rentang(data):
    return min(data), max(data)


print("== Parameter default ==")
print(sapa("Budi"))
print(sapa("Siti", "Selamat pagi"))

print("== Argumen bernama ==")
print(sapa(pesan="Hai", nama="Andi"))

print("== Dua nilai kembali ==")
kecil, besar = rentang([70, 95, 82])
print("Terkecil:", kecil, "Terbesar:", besar)
