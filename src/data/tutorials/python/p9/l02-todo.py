# Proyek: daftar tugas (to-do list)
tugas = []

while True:
    print("=== DAFTAR TUGAS ===")
    print("1. Tambah  2. Lihat  3. Hapus  0. Keluar")
    pilihan = input("Pilihan: ")
    if pilihan == "1":
        nama = input("Nama tugas: ")
        tugas.append(nama)
        print("Tugas ditambahkan.")
    elif pilihan == "2":
        if len(tugas) == 0:
            print("Belum ada tugas.")
        for nomor, nama in enumerate(tugas, 1):
            print(f"{nomor}. {nama}")
    elif pilihan == "3":
        nomor = int(input("Nomor yang dihapus: "))
        if 1 <= nomor <= len(tugas):
            print("Dihapus:", tugas.pop(nomor - 1))
        else:
            print("Nomor tidak ada.")
    elif pilihan == "0":
        print("Sampai jumpa!")
        break
    else:
        print("Menu tidak dikenal.")
