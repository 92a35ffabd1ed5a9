# Tantangan 1: Luas Persegi
def luas_persegi(panjang, lebar):
    # TODO: kembalikan panjang * lebar dengan return
    pass


# TODO: panggil luas_persegi dengan dua ukuran berbeda dan cetak hasilnya
print("Luas 4 x 5 =", luas_persegi(4, 5))
