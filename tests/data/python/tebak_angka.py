# Permainan tebak angka dengan jumlah kesempatan terbatas
rahasia = 37
kesempatan = 5
while kesempatan > 0:
    tebakan = int(input("Tebak angka (1-100): "))
    kesempatan -= 1
    if tebakan == rahasia:
        print("Benar! Kamu menebak dengan", 5 - kesempatan, "kali percobaan.")
        break
    elif tebakan < rahasia:
        print("Terlalu kecil. Sisa kesempatan:", kesempatan)
    else:
        print("Terlalu besar. Sisa kesempatan:", kesempatan)
else:
    print("Kesempatan habis. Angkanya adalah", rahasia)
