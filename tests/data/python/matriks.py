# Penjumlahan dan perkalian matriks dengan list bersarang
def buat_matriks(baris, kolom, nilai):
    m = []
    for i in range(baris):
        m.append([nilai] * kolom)
    return m

def cetak(m):
    for baris in m:
        teks = ""
        for x in baris:
            teks += f"{x:5}"
        print(teks)

a = [[1, 2, 3], [4, 5, 6]]
b = [[7, 8], [9, 10], [11, 12]]
hasil = buat_matriks(2, 2, 0)
for i in range(2):
    for j in range(2):
        for k in range(3):
            hasil[i][j] += a[i][k] * b[k][j]
cetak(hasil)
transpos = buat_matriks(3, 2, 0)
for i in range(2):
    for j in range(3):
        transpos[j][i] = a[i][j]
print(transpos)
identitas = buat_matriks(3, 3, 0)
for i in range(3):
    identitas[i][i] = 1
cetak(identitas)
print(len(a), len(a[0]), a[1][-1], b[2])
