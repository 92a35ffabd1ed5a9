# Format teks dengan f-string, format() dan operator %
nama = "Budi"
nilai = 87.456
jumlah = 1234567
print(f"Nama: {nama}, nilai: {nilai:.1f}, jumlah: {jumlah:,}")
print(f"|{nama:<10}|{nama:>10}|{nama:^10}|{nama:*^10}|")
print(f"|{nilai:10.2f}|{nilai:<10.3f}|{nilai:+.0f}|{-nilai:08.2f}|")
print(f"{255:b} {255:o} {255:x} {255:X} {255:#x} {65:c} {42:05d} {7:+d}")
print(f"{0.123456:.2%} {1234.5:e} {1234.5:.2e} {0.0001234:g} {123456789:g} {1.5:g}")
print(f"{3.0} {3.5:.0f} {2.5:.0f} {0.1 + 0.2:.17f} {1e20:,.0f}")
print(f"{nama!r} {nama.upper()} {len(nama) * 2} {'ya' if nilai > 80 else 'tidak'}")
x = 10
print(f"{x=} {x * 2 = } {{kurung kurawal}}")
lebar = 12
print(f"{'tengah':^{lebar}}|{nilai:{lebar}.{2}f}|")
print("{} + {} = {}".format(2, 3, 2 + 3))
print("{0} {1} {0}".format("a", "b"), "{nama} berumur {umur}".format(nama="Sari", umur=12))
print("{:>8.2f}|{:<6}|{:^7}|{:,}".format(3.14159, "ab", "mid", 9876543))
print("%s mendapat nilai %d (%.2f%%)" % (nama, 87, 87.456))
print("%5s|%-5s|%05.1f|%x|%c" % ("ab", "cd", 3.14159, 255, 66))
harga = [("Buku", 15000, 3), ("Pensil", 2500, 12), ("Tas", 125000, 1)]
print(f"{'Barang':<10}{'Harga':>10}{'Qty':>5}{'Total':>12}")
for barang, h, q in harga:
    print(f"{barang:<10}{h:>10,}{q:>5}{h * q:>12,}")
