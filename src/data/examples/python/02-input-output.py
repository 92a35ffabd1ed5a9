nama = input("Masukkan nama: ")
umur = int(input("Masukkan umur: "))

print(f"Halo, {nama}!")
print(f"Tahun depan umurmu {umur + 1} tahun.")
