# Iterasi & method umum koleksi
nilai = [80, 92, 75, 68, 88]

print("== Fungsi bawaan ==")
print("Jumlah data:", len(nilai))
print("Total:", sum(nilai))
print("Tertinggi:", max(nilai))
print("Terendah:", min(nilai))
print(f"Rata-rata: {sum(nilai) / len(nilai):.1f}")
print("Terurut:", sorted(nilai))

print("== enumerate ==")
for nomor, n in enumerate(nilai, 1):
    print(f"Siswa {nomor}: {n}")

print("== items ==")
stok = {"pensil": 12, "buku": 5}
for barang, jumlah in stok.items():
    print(f"{barang} -> {jumlah}")
