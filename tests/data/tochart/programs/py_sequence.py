# Urutan: input, proses, output
a = int(input())
b = int(input())
print("Jumlah:", a + b)
print("Selisih:", a - b)
print("Bagi:", a / b)
print("Bagi bulat:", a // b)
print(f"Sisa bagi {a} oleh {b} adalah {a % b}")
