# Tantangan 1: Hitungan Mundur
n = int(input("Mulai dari: "))

# TODO: selama n >= 1, cetak n lalu kurangi n dengan 1 (memakai while)
