# Contoh-contoh rekursi: pangkat, jumlah digit, menara Hanoi, permutasi
def pangkat(a, n):
    if n == 0:
        return 1
    setengah = pangkat(a, n // 2)
    if n % 2 == 0:
        return setengah * setengah
    return setengah * setengah * a

def jumlah_digit(n):
    if n < 10:
        return n
    return n % 10 + jumlah_digit(n // 10)

langkah = []
def hanoi(n, asal, tujuan, bantu):
    if n == 0:
        return
    hanoi(n - 1, asal, bantu, tujuan)
    langkah.append(f"{asal}->{tujuan}")
    hanoi(n - 1, bantu, tujuan, asal)

def permutasi(s):
    if len(s) <= 1:
        return [s]
    hasil = []
    for i in range(len(s)):
        for p in permutasi(s[:i] + s[i + 1:]):
            hasil.append(s[i] + p)
    return hasil

def fpb(a, b):
    if b == 0:
        return a
    return fpb(b, a % b)

print(pangkat(2, 30), pangkat(3, 41), jumlah_digit(987654321))
hanoi(4, "A", "C", "B")
print(len(langkah), langkah[:5])
print(permutasi("abc"), len(permutasi("abcd")))
print(fpb(84, 36), fpb(17, 5))
def hitung_mundur(n):
    if n == 0:
        return "selesai"
    return hitung_mundur(n - 1)
print(hitung_mundur(450))
