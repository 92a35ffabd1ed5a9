# Menentukan predikat nilai dari beberapa siswa
def predikat(nilai):
    if nilai >= 90:
        return "A"
    elif nilai >= 80:
        return "B"
    elif nilai >= 70:
        return "C"
    elif nilai >= 60:
        return "D"
    return "E"

n = int(input("Jumlah siswa: "))
total = 0
tertinggi = None
for i in range(n):
    nama = input(f"Nama siswa ke-{i + 1}: ")
    nilai = int(input(f"Nilai {nama}: "))
    total += nilai
    if tertinggi == None or nilai > tertinggi[1]:
        tertinggi = (nama, nilai)
    print(f"{nama:<8} {nilai:>3} {predikat(nilai)}")
rata = total / n
print("Rata-rata kelas:", round(rata, 2))
print("Nilai tertinggi:", tertinggi[0], "dengan", tertinggi[1])
