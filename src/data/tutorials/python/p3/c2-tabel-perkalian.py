# Tantangan 2: Tabel Perkalian
n = int(input("Tabel perkalian berapa? "))

# TODO: for i in range(1, 11): cetak baris seperti "7 x 3 = 21"
