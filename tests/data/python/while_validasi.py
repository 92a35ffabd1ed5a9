# Validasi masukan dengan while True dan try/except
def baca_angka(pesan, minimum, maksimum):
    while True:
        teks = input(pesan)
        try:
            angka = int(teks)
        except ValueError:
            print("Harus berupa angka, coba lagi.")
            continue
        if angka < minimum or angka > maksimum:
            print(f"Harus di antara {minimum} dan {maksimum}.")
            continue
        return angka

umur = baca_angka("Umur: ", 1, 120)
nilai = baca_angka("Nilai: ", 0, 100)
print("Umur", umur, "dan nilai", nilai, "diterima.")
