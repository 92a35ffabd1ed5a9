# Kalkulator sederhana dengan pilihan operasi
a = float(input("Bilangan pertama: "))
b = float(input("Bilangan kedua: "))
op = input("Operasi (+, -, *, /, //, %, **): ")
if op == "+":
    hasil = a + b
elif op == "-":
    hasil = a - b
elif op == "*":
    hasil = a * b
elif op == "/":
    if b == 0:
        hasil = None
    else:
        hasil = a / b
elif op == "//":
    hasil = a // b
elif op == "%":
    hasil = a % b
elif op == "**":
    hasil = a ** b
else:
    hasil = "operasi tidak dikenal"
print("Hasil:", hasil)
print(7 / 2, 7 // 2, -7 // 2, 7 % 3, -7 % 3, 7 % -3, 2 ** 10, 2 ** -1)
print(6 / 2, 1e16, 0.1 + 0.2, 1 / 3, 10 / 4, 3.0 * 2, 1e-5, 123456789.123)
