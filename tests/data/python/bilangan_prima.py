# Mencari bilangan prima dengan dua cara
def prima(n):
    if n < 2:
        return False
    i = 2
    while i * i <= n:
        if n % i == 0:
            return False
        i += 1
    return True

batas = int(input("Cari bilangan prima sampai: "))
daftar = []
for k in range(2, batas + 1):
    if prima(k):
        daftar.append(k)
print("Bilangan prima:", daftar)
print("Banyaknya:", len(daftar))

# Saringan Eratosthenes
saring = [True] * (batas + 1)
saring[0] = False
saring[1] = False
for i in range(2, batas + 1):
    if saring[i]:
        for j in range(i * i, batas + 1, i):
            saring[j] = False
hasil = []
for i in range(batas + 1):
    if saring[i]:
        hasil.append(i)
print("Sama dengan saringan?", hasil == daftar)
