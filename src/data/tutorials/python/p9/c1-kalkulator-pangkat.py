# Tantangan 1: Kalkulator + Pangkat
while True:
    print("=== KALKULATOR QUORVANE ===")
    print("1. Tambah  2. Bagi  0. Keluar")
    # TODO: tambahkan menu 3. Pangkat (a ** b)
    pilihan = input("Pilihan: ")
    if pilihan == "0":
        break
    a = float(input("Angka pertama: "))
    b = float(input("Angka kedua: "))
    if pilihan == "1":
        print("Hasil:", a + b)
    # TODO: pilihan 2: bagi, tetapi tolak pembagian dengan nol
    # TODO: tolak pilihan yang tidak ada di menu
