# Tantangan 3: Nilai Tertinggi
nilai = []
for i in range(5):
    nilai.append(int(input(f"Nilai ke-{i + 1}: ")))

# TODO: buat variabel terbesar = nilai[0]
# TODO: telusuri list dengan for; jika ada yang lebih besar, simpan ke terbesar
# TODO: cetak terbesar (tanpa memakai max())
