banyak = int(input("Berapa nilai? "))

total = 0
for i in range(banyak):
    nilai = int(input(f"Nilai ke-{i + 1}: "))
    total = total + nilai

print(f"Total: {total}")
print(f"Rata-rata: {total / banyak:.2f}")
