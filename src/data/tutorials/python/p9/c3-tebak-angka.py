# Tantangan 3: Tebak Angka + Main Lagi
import random

rahasia = random.randint(1, 100)
tebakan = int(input("Tebakanmu (1-100): "))

# TODO: ulangi tebakan dengan petunjuk, paling banyak 7 percobaan
# TODO: jika habis, tampilkan angka rahasianya
# TODO: di akhir tanyakan "Main lagi? (ya/tidak)" dan ulangi game memakai while True
