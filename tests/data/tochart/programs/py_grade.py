nilai = int(input())
if nilai >= 85:
    print("Predikat A")
elif nilai >= 70:
    print("Predikat B")
elif nilai >= 55:
    print("Predikat C")
else:
    print("Predikat D")

if nilai % 2 == 0:
    print("genap")
print("selesai")
