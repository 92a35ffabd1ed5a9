# Tantangan 3: Jumlah Bilangan Genap
n = int(input("Masukkan n: "))
total = 0

# TODO: perulangan i dari 1 sampai n; jika i % 2 == 0, tambahkan i ke total

print(f"Jumlah bilangan genap 1 sampai {n} = {total}")
