# Deret Fibonacci dengan tiga cara
def fib_rekursi(n):
    if n < 2:
        return n
    return fib_rekursi(n - 1) + fib_rekursi(n - 2)

def fib_loop(n):
    a, b = 0, 1
    for _ in range(n):
        a, b = b, a + b
    return a

memo = {}
def fib_memo(n):
    if n in memo:
        return memo[n]
    if n < 2:
        hasil = n
    else:
        hasil = fib_memo(n - 1) + fib_memo(n - 2)
    memo[n] = hasil
    return hasil

n = int(input("Berapa suku? "))
deret = []
for i in range(n):
    deret.append(fib_loop(i))
print(deret)
print(fib_rekursi(15), fib_memo(90), fib_loop(100))
