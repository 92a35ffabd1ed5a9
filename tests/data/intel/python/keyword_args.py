# Keyword arguments, f-strings and reading input.
nama = input("Nama: ")
umur = int(input("Umur: "))

print("Halo", nama, end='')
print("!", sep='')
print(f"{nama} berumur {umur} tahun")
tahun_depan = umur + 1
print(f"Tahun depan: {tahun_depan:>3}")

angka = [5, 3, 9, 1]
urut = sorted(angka, reverse=True)
print(*urut, sep=", ")
terbesar = max(angka, key=lambda x: x)
print("terbesar:", terbesar)
