n = int(input())
total = 0
for i in range(1, n + 1):
    total = total + i
print("Total:", total)

hitung = 0
while hitung < 3:
    hitung += 1
    print("Putaran", hitung)

for i in range(1, 4):
    for j in range(1, 3):
        print(i, "x", j, "=", i * j)

x = 1
while True:
    x = x * 3
    if x > 50:
        break
print("x:", x)

for k in range(10):
    if k % 3 != 0:
        continue
    print("kelipatan tiga:", k)
