# Tantangan 1: Buku & Kunci
buku = {"judul": "Petualangan di Kota Kode", "penulis": "Rina Lestari", "tahun": 2021}

print("Data buku:")

# TODO: for kunci, nilai in buku.items(): cetak "kunci: nilai"
