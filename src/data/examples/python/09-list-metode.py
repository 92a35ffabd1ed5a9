angka = []
for i in range(1, 6):
    angka.append(i * 2)
    print("Setelah append:", angka)

angka.reverse()
print("Setelah reverse:", angka)

terakhir = angka.pop()
print("Diambil dengan pop:", terakhir)
print("Sisa list:", angka)
