# Tantangan 1: Kategori Umur
umur = int(input("Umur: "))

# TODO: pakai if/elif/else: 0-5 Balita, 6-12 Anak-anak, 13-17 Remaja,
# TODO: 18-59 Dewasa, 60 ke atas Lansia
