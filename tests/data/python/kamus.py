# Kamus sederhana: dictionary berisi kata dan artinya
kamus = {"buku": "book", "meja": "table", "kursi": "chair"}
kamus["pensil"] = "pencil"
kamus["buku"] = "book (noun)"
print(kamus)
print(len(kamus), "meja" in kamus, "lampu" in kamus)
print(kamus.get("kursi"), kamus.get("lampu"), kamus.get("lampu", "tidak ada"))
for kata, arti in kamus.items():
    print(f"{kata:>8} = {arti}")
print(list(kamus.keys()))
print(list(kamus.values()))
print(kamus.keys())
dihapus = kamus.pop("meja")
print(dihapus, kamus)
kamus.update({"pintu": "door", "buku": "book"})
print(kamus, sorted(kamus))
nilai = {1: "satu", "1": "teks satu", 2.5: "dua setengah", (1, 2): "pasangan", True: "benar"}
print(nilai, nilai[1], nilai["1"], nilai[(1, 2)], len(nilai))
kosong = {}
print(kosong, bool(kosong), dict(a=1, b=2), dict([("x", 10), ("y", 20)]))
kamus.clear()
print(kamus)
