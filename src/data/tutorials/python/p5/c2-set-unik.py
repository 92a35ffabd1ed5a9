# Tantangan 2: Set Unik
angka = [5, 5, 6, 7, 7, 8]

print("List asli:", angka)

# TODO: ubah list menjadi set
# TODO: cetak jumlah elemen unik dengan len() dan daftar isinya
