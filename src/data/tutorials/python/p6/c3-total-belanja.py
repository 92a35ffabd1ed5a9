# Tantangan 3: Total Belanja
def total_belanja(*harga):
    # TODO: jumlahkan semua harga (harga adalah tuple) lalu kembalikan hasilnya
    pass


print("=== Total Belanja ===")

# TODO: panggil total_belanja dengan 3 harga berbeda dan cetak totalnya
