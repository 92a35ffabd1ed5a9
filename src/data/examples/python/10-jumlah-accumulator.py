n = int(input("Masukkan n: "))

total = 0
i = 1
while i <= n:
    total = total + i
    i = i + 1

print(f"Jumlah 1 sampai {n} = {total}")
