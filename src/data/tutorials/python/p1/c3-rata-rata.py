# Tantangan 3: Rata-rata Tiga Nilai
nilai1 = int(input("Nilai 1: "))
nilai2 = int(input("Nilai 2: "))
nilai3 = int(input("Nilai 3: "))

# TODO: hitung rata-rata ketiga nilai
# TODO: tampilkan "LULUS" jika rata-rata >= 75, selain itu "TIDAK LULUS"
