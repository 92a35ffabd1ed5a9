# Tantangan 2: Luas Lingkaran
def luas_lingkaran(r):
    # TODO: kembalikan 3.14 * r * r
    pass


print("=== Luas Lingkaran ===")

# TODO: panggil luas_lingkaran(7) dan cetak hasilnya
