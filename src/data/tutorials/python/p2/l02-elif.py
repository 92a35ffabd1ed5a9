nilai = int(input("Masukkan nilai (0-100): "))

if nilai >= 90:
    predikat = "A"
elif nilai >= 80:
    predikat = "B"
elif nilai >= 70:
    predikat = "C"
else:
    predikat = "D"

print(f"Predikat: {predikat}")
