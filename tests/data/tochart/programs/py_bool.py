nilai = int(input())
umur = int(input())
lulus = nilai >= 60
dewasa = umur >= 17 and umur < 60
print(lulus)
print(dewasa)
aktif = True
print(aktif)
if lulus and not dewasa:
    print("Lulus tetapi belum dewasa")
else:
    print("Lainnya")
