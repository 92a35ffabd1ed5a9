# Tahun kabisat dan jumlah hari tiap bulan
def kabisat(t):
    return (t % 4 == 0 and t % 100 != 0) or t % 400 == 0

def hari_dalam_bulan(bulan, tahun):
    if bulan == 2:
        return 29 if kabisat(tahun) else 28
    if bulan in (4, 6, 9, 11):
        return 30
    return 31

nama_bulan = ["Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"]
for t in [1900, 2000, 2023, 2024]:
    print(t, "kabisat" if kabisat(t) else "biasa")
tahun = int(input())
total = 0
for b in range(1, 13):
    h = hari_dalam_bulan(b, tahun)
    total += h
    print(f"{nama_bulan[b - 1]}:{h}", end=" ")
print()
print("Total hari:", total)
