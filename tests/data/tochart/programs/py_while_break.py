jumlah = 0
while True:
    angka = int(input())
    if angka == 0:
        break
    if angka < 0:
        continue
    jumlah += angka
print("Jumlah bilangan positif:", jumlah)
