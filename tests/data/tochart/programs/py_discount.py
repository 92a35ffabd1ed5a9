def hitung_diskon(harga, persen):
    return harga - harga * persen / 100

barang = input("Nama barang: ")
harga = float(input("Harga: "))
if harga > 100000:
    diskon = 10
elif harga > 50000:
    diskon = 5
else:
    diskon = 0
bayar = hitung_diskon(harga, diskon)
print(f"{barang}: diskon {diskon}%, bayar Rp{bayar:,.0f}")
print("Bayar:", bayar)
i = 0
while i < 3:
    i += 1
    if i == 2:
        continue
    print("Langkah", i)
