angka = int(input("Mulai hitung mundur dari: "))

while angka >= 1:
    print(angka)
    angka = angka - 1

print("Go!")
