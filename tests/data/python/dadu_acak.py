# Simulasi dadu dengan modul random yang diberi seed
import random
random.seed(2024)
hitung = [0] * 7
for _ in range(600):
    hitung[random.randint(1, 6)] += 1
for muka in range(1, 7):
    print(muka, hitung[muka], "#" * (hitung[muka] // 10))
print(round(random.random(), 6), random.choice(["batu", "gunting", "kertas"]), random.randrange(0, 100, 5))
kartu = list(range(1, 11))
random.shuffle(kartu)
print(kartu)
print(sorted(random.sample(range(100), 5)), round(random.uniform(1, 2), 6))
random.seed(7)
a = [random.randint(1, 100), random.randint(1, 100)]
random.seed(7)
b = [random.randint(1, 100), random.randint(1, 100)]
print(a == b, a)
