# Sandi Caesar: menggeser huruf dengan chr, ord dan modulo
def geser(teks, kunci):
    hasil = ""
    for ch in teks:
        if ch.isupper():
            hasil += chr((ord(ch) - ord("A") + kunci) % 26 + ord("A"))
        elif ch.islower():
            hasil += chr((ord(ch) - ord("a") + kunci) % 26 + ord("a"))
        else:
            hasil += ch
    return hasil

pesan = input("Pesan: ")
kunci = int(input("Kunci: "))
rahasia = geser(pesan, kunci)
print("Terenkripsi:", rahasia)
print("Kembali    :", geser(rahasia, -kunci))
for k in range(1, 4):
    print(k, geser("xyz ABC", k))
