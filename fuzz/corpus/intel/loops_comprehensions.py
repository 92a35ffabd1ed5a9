# Loops with tuple targets, comprehensions and values carried round a loop.
nilai = {"Ani": 90, "Budi": 75, "Citra": 82}

for nama, skor in nilai.items():
    print(nama, skor)

for i, huruf in enumerate("abc"):
    print(i, huruf)

kuadrat = [x * x for x in range(6)]
genap = [n for n in kuadrat if n % 2 == 0]
pasangan = {k: v for k, v in nilai.items() if v > 80}
total = sum(v for v in nilai.values())
print(kuadrat, genap, pasangan, total)

a, b = 0, 1
for _ in range(10):
    print(a, end=' ')
    a, b = b, a + b
print()

sebelumnya = None
for angka in [3, 3, 5, 7, 7]:
    if angka == sebelumnya:
        print("kembar", angka)
    sebelumnya = angka

hitung = 0
while hitung < 3:
    hitung += 1
print("hitung", hitung)

if total > 200:
    status = "tinggi"
elif total > 100:
    status = "sedang"
else:
    status = "rendah"
print(status)
