# Sistem stok toko: dictionary berisi list, menu berulang
stok = {"beras": [12000, 50], "gula": [15000, 20], "minyak": [18000, 0]}
while True:
    perintah = input("Perintah (lihat/beli/tambah/keluar): ").strip().lower()
    if perintah == "keluar":
        print("Terima kasih!")
        break
    elif perintah == "lihat":
        for nama in stok:
            harga = stok[nama][0]
            jumlah = stok[nama][1]
            status = "habis" if jumlah == 0 else f"{jumlah} tersisa"
            print(f"  {nama:<8} Rp{harga:>7,}  {status}")
    elif perintah == "beli":
        barang = input("Barang: ")
        if barang not in stok:
            print("Barang tidak ada")
            continue
        jumlah = int(input("Jumlah: "))
        if jumlah > stok[barang][1]:
            print("Stok tidak cukup")
        else:
            stok[barang][1] -= jumlah
            print("Total bayar: Rp", stok[barang][0] * jumlah)
    elif perintah == "tambah":
        barang = input("Barang: ")
        stok[barang] = [int(input("Harga: ")), int(input("Jumlah: "))]
    else:
        print("Perintah tidak dikenal")
print(stok)
