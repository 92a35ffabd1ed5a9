n = int(input("Masukkan bilangan: "))

prima = True
if n < 2:
    prima = False

i = 2
while i * i <= n:
    if n % i == 0:
        prima = False
        break
    i = i + 1

if prima:
    print(f"{n} adalah bilangan prima")
else:
    print(f"{n} bukan bilangan prima")
