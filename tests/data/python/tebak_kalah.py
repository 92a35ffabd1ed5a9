# Tebak angka ketika semua kesempatan habis (cabang else dari while)
rahasia = 8
kesempatan = 3
while kesempatan > 0:
    tebakan = int(input())
    kesempatan -= 1
    if tebakan == rahasia:
        print("Benar!")
        break
    print("Salah, sisa", kesempatan)
else:
    print("Kalah. Angkanya", rahasia)
