# Statistik sederhana: rata-rata, median, modus, simpangan baku
import math
data = list(map(float, input().split()))
n = len(data)
urut = sorted(data)
rata = sum(data) / n
if n % 2 == 1:
    median = urut[n // 2]
else:
    median = (urut[n // 2 - 1] + urut[n // 2]) / 2
frek = {}
for x in data:
    frek[x] = frek.get(x, 0) + 1
modus = max(frek, key=lambda k: frek[k])
varians = 0
for x in data:
    varians += (x - rata) ** 2
varians /= n
print("Data     :", urut)
print("Rata-rata:", round(rata, 3))
print("Median   :", median)
print("Modus    :", modus, "muncul", frek[modus], "kali")
print("Simpangan:", round(math.sqrt(varians), 4))
print("Jangkauan:", max(data) - min(data))
