# Tantangan 3: Rata-rata & Sort
nilai = [78, 92, 65, 88, 70]

print("Nilai:", nilai)

# TODO: cetak total, rata-rata, tertinggi, dan terendah memakai sum, len, max, min
# TODO: urutkan dengan sorted() lalu cetak hasilnya
