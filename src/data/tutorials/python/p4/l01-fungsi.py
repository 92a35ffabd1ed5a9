def sapa(nama):
    print(f"Halo, {nama}!")


def luas_segitiga(alas, tinggi):
    return alas * tinggi / 2


sapa("Budi")
sapa("Siti")
print("Luas segitiga 6 x 4:", luas_segitiga(6, 4))
