# Proyek: kalkulator sederhana dengan menu
while True:
    print("=== KALKULATOR QUORVANE ===")
    print("1. Tambah  2. Kurang  3. Kali  4. Bagi  0. Keluar")
    pilihan = input("Pilihan: ")
    if pilihan == "0":
        print("Terima kasih!")
        break
    if pilihan not in ["1", "2", "3", "4"]:
        print("Menu tidak dikenal.")
        continue

    a = float(input("Angka pertama: "))
    b = float(input("Angka kedua: "))
    if pilihan == "1":
        print("Hasil:", a + b)
    elif pilihan == "2":
        print("Hasil:", a - b)
    elif pilihan == "3":
        print("Hasil:", a * b)
    elif b == 0:
        print("Tidak bisa membagi dengan nol!")
    else:
        print("Hasil:", a / b)
