# Kasir: membaca belanjaan sampai masukan kosong, lalu menghitung diskon
belanja = []
while True:
    baris = input()
    if baris == "":
        break
    nama, harga, qty = baris.split(",")
    belanja.append((nama.strip(), int(harga), int(qty)))
subtotal = 0
for nama, harga, qty in belanja:
    total = harga * qty
    subtotal += total
    print(f"{nama:<12}{qty:>3} x {harga:>8,} = {total:>10,}")
if subtotal >= 100000:
    diskon = subtotal * 10 // 100
elif subtotal >= 50000:
    diskon = subtotal * 5 // 100
else:
    diskon = 0
print("-" * 40)
print(f"{'Subtotal':<28}{subtotal:>12,}")
print(f"{'Diskon':<28}{diskon:>12,}")
print(f"{'Bayar':<28}{subtotal - diskon:>12,}")
