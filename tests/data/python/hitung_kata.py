# Menghitung frekuensi kata dalam beberapa kalimat
frekuensi = {}
baris = int(input())
for _ in range(baris):
    kalimat = input().lower()
    for tanda in ".,!?":
        kalimat = kalimat.replace(tanda, "")
    for kata in kalimat.split():
        frekuensi[kata] = frekuensi.get(kata, 0) + 1
urut = sorted(frekuensi.items(), key=lambda p: (-p[1], p[0]))
for kata, jumlah in urut[:5]:
    print(f"{kata:<10}{jumlah:>3} " + "#" * jumlah)
print("Kata unik:", len(frekuensi))
terpanjang = max(frekuensi, key=len)
print("Kata terpanjang:", terpanjang)
