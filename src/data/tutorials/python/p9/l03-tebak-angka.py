# Proyek: game tebak angka
import random

rahasia = random.randint(1, 100)
percobaan = 0
menang = False

print("=== TEBAK ANGKA 1-100 ===")
while percobaan < 7:
    tebakan = int(input("Tebakanmu: "))
    percobaan = percobaan + 1
    if tebakan < rahasia:
        print("Terlalu kecil!")
    elif tebakan > rahasia:
        print("Terlalu besar!")
    else:
        print(f"Benar! Kamu menebak dalam {percobaan} percobaan.")
        menang = True
        break

if not menang:
    print(f"Kesempatan habis. Angkanya adalah {rahasia}.")
