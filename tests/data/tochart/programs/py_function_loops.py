def jumlah_digit(n):
    total = 0
    while n > 0:
        total += n % 10
        n //= 10
    return total

def prima(n):
    if n < 2:
        return False
    for i in range(2, n):
        if n % i == 0:
            return False
    return True

def pangkat(a, b):
    hasil = 1
    for _ in range(b):
        hasil *= a
    return hasil

x = int(input())
print("Jumlah digit:", jumlah_digit(x))
for k in range(10, 20):
    if prima(k):
        print(k, "prima")
print("2 pangkat 10 =", pangkat(2, 10))
