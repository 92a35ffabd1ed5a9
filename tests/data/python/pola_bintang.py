# Pola bintang dengan perulangan bersarang
n = int(input("Tinggi: "))
for i in range(1, n + 1):
    print("*" * i)
print()
for i in range(n, 0, -1):
    print(" " * (n - i) + "*" * (2 * i - 1))
print()
for i in range(1, n + 1):
    baris = ""
    for j in range(1, i + 1):
        baris += str(j) + " "
    print(baris.rstrip())
print()
for i in range(n):
    for j in range(n):
        if i == j or i + j == n - 1:
            print("X", end="")
        else:
            print(".", end="")
    print()
