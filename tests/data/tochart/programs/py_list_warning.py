n = int(input())
for i in range(1, n + 1):
    baris = ""
    for j in range(i):
        baris = baris + "*"
    print(baris)
angka = [3, 1, 2]
print(len(angka))
