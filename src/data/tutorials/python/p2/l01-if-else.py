nilai = int(input("Masukkan nilai: "))

if nilai >= 75:
    print("Selamat, kamu lulus!")
else:
    print("Belum lulus, ayo belajar lagi.")

if nilai >= 75 and nilai <= 100:
    print("Nilaimu di rentang 75 sampai 100.")
