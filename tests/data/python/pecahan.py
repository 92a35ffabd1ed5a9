# Kelas Pecahan dengan operator +, -, *, ==, < dan penyederhanaan
def fpb(a, b):
    while b:
        a, b = b, a % b
    return a

class Pecahan:
    def __init__(self, pembilang, penyebut=1):
        if penyebut == 0:
            raise ZeroDivisionError("penyebut nol")
        if penyebut < 0:
            pembilang, penyebut = -pembilang, -penyebut
        f = fpb(abs(pembilang), penyebut)
        self.a = pembilang // f
        self.b = penyebut // f

    def __add__(self, o):
        return Pecahan(self.a * o.b + o.a * self.b, self.b * o.b)

    def __sub__(self, o):
        return Pecahan(self.a * o.b - o.a * self.b, self.b * o.b)

    def __mul__(self, o):
        return Pecahan(self.a * o.a, self.b * o.b)

    def __eq__(self, o):
        return self.a == o.a and self.b == o.b

    def __lt__(self, o):
        return self.a * o.b < o.a * self.b

    def __str__(self):
        if self.b == 1:
            return str(self.a)
        return f"{self.a}/{self.b}"

    def __repr__(self):
        return f"Pecahan({self.a}, {self.b})"

x = Pecahan(1, 2)
y = Pecahan(3, -4)
print(x + y, x - y, x * y, x == Pecahan(2, 4), y < x)
daftar = [Pecahan(2, 3), Pecahan(1, 6), Pecahan(5, 4), Pecahan(-1, 2)]
print(sorted(daftar), min(daftar), max(daftar))
total = Pecahan(0)
for p in daftar:
    total = total + p
print("Jumlah:", total)
try:
    Pecahan(1, 0)
except ZeroDivisionError as e:
    print("Error:", e)
