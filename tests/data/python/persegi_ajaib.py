# Persegi ajaib 3x3 dan pemeriksaan jumlah baris, kolom, diagonal
kotak = []
for i in range(3):
    kotak.append(list(map(int, input().split())))

def cek(k):
    n = len(k)
    target = sum(k[0])
    for baris in k:
        if sum(baris) != target:
            return False
    for j in range(n):
        total = 0
        for i in range(n):
            total += k[i][j]
        if total != target:
            return False
    d1 = 0
    d2 = 0
    for i in range(n):
        d1 += k[i][i]
        d2 += k[i][n - 1 - i]
    return d1 == target and d2 == target

for baris in kotak:
    print(" ".join(map(str, baris)))
print("Persegi ajaib!" if cek(kotak) else "Bukan persegi ajaib")
