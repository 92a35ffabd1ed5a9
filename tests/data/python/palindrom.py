# Memeriksa kata palindrom dan menghitung huruf vokal
def bersihkan(teks):
    hasil = ""
    for ch in teks.lower():
        if ch.isalpha():
            hasil += ch
    return hasil

def palindrom(teks):
    t = bersihkan(teks)
    return t == t[::-1]

def hitung_vokal(teks):
    jumlah = 0
    for ch in teks.lower():
        if ch in "aiueo":
            jumlah += 1
    return jumlah

n = int(input())
for i in range(n):
    kalimat = input()
    status = "palindrom" if palindrom(kalimat) else "bukan palindrom"
    print(f"'{kalimat}' -> {status}, vokal: {hitung_vokal(kalimat)}")
