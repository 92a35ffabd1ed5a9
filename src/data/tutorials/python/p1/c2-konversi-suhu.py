# Tantangan 2: Konversi Suhu
celsius = float(input("Suhu (Celsius): "))

# TODO: hitung fahrenheit = celsius * 9 / 5 + 32
# TODO: tampilkan hasilnya memakai f-string
