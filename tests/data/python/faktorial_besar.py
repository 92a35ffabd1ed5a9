# Faktorial dengan perulangan dan rekursi, termasuk bilangan yang sangat besar
def faktorial_rekursi(n):
    if n <= 1:
        return 1
    return n * faktorial_rekursi(n - 1)

def faktorial_loop(n):
    hasil = 1
    for i in range(2, n + 1):
        hasil *= i
    return hasil

for n in [0, 1, 5, 10, 20, 21, 25, 30]:
    print(f"{n}! = {faktorial_loop(n)}")
print(faktorial_rekursi(50) == faktorial_loop(50))
print(2 ** 64, 2 ** 100, -2 ** 63, (-2) ** 63, 10 ** 20 // 3, 10 ** 20 % 7)
besar = faktorial_loop(30)
print(besar // faktorial_loop(28), besar % 1000007, len(str(besar)))
print(9223372036854775807 + 1, -9223372036854775808 - 1, 3037000500 * 3037000500)
