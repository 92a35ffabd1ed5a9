# Tuple untuk titik koordinat dan pengembalian beberapa nilai
import math

def jarak(p, q):
    return math.sqrt((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2)

def statistik(data):
    return min(data), max(data), sum(data) / len(data)

titik = [(0, 0), (3, 4), (-1, 2), (6, 8)]
for i in range(len(titik) - 1):
    print(titik[i], "->", titik[i + 1], "=", round(jarak(titik[i], titik[i + 1]), 3))
terkecil, terbesar, rata = statistik([4, 8, 15, 16, 23, 42])
print(terkecil, terbesar, rata)
x, y = titik[1]
print(x, y, titik[1][0] + titik[1][1])
t = (1, "dua", 3.0, [4])
print(t, len(t), t[1:], t + (5,), t.count(3.0), t.index("dua"))
print((1,), (), tuple("abc"), (1, 2) < (1, 3), (2,) > (1, 99), max([(1, "b"), (1, "a")]))
pasangan = list(zip(["a", "b", "c"], [1, 2, 3]))
print(pasangan, dict(pasangan))
for nomor, isi in enumerate(pasangan):
    print(nomor, isi[0], isi[1])
