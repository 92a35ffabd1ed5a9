# Tantangan 2: Predikat Nilai
nilai = int(input("Nilai (0-100): "))

# TODO: tampilkan predikat A (>= 90), B (>= 80), C (>= 70), D (>= 60), E (< 60) memakai elif
