# Konversi bilangan desimal ke biner, oktal dan heksadesimal secara manual
def ke_basis(n, basis):
    digit = "0123456789ABCDEF"
    if n == 0:
        return "0"
    hasil = ""
    negatif = n < 0
    n = abs(n)
    while n > 0:
        hasil = digit[n % basis] + hasil
        n //= basis
    return "-" + hasil if negatif else hasil

def dari_basis(teks, basis):
    nilai = 0
    for ch in teks.upper():
        nilai = nilai * basis + "0123456789ABCDEF".index(ch)
    return nilai

for n in [0, 5, 10, 255, 1000, -42, 2 ** 40]:
    print(n, ke_basis(n, 2), ke_basis(n, 8), ke_basis(n, 16), bin(n), hex(n))
print(dari_basis("11111111", 2), dari_basis("777", 8), dari_basis("ff", 16), int("FF", 16))
