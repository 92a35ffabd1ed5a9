def luas_persegi(s):
    return s * s

def maks(a, b):
    if a > b:
        return a
    else:
        return b

def faktorial(n):
    if n <= 1:
        return 1
    return n * faktorial(n - 1)

sisi = int(input())
print("Luas:", luas_persegi(sisi))
print("Maks:", maks(sisi, 7))
print("Faktorial:", faktorial(sisi))
