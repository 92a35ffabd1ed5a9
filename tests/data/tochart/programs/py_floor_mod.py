a = -7
b = 2
print(a // b, a % 3, 7 % -3)
print(a / b)
x = 17
x //= 5
print(x)
x %= 2
print(x)
print(10 / 4, 10 // 4, 10 % 4)
print(2 ** 0.5)
