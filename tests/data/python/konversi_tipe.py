# Konversi tipe data dan pemeriksaan tipe
data = ["42", "3.14", "-7", "1e3", "abc", " 15 "]
for d in data:
    if d.strip().lstrip("-").isdigit():
        print(repr(d), "-> int", int(d))
    else:
        try:
            print(repr(d), "-> float", float(d))
        except ValueError:
            print(repr(d), "-> bukan angka")
print(int("101", 2), int("ff", 16), int("0o17", 0), hex(255), bin(10), oct(64))
print(str(12) + str(3.5) + str(True) + str(None), bool(0), bool(""), bool([]), bool("False"), bool(0.1))
print(type(1), type(1.0), type("1"), type(True), type(None), type([]), type({}), type(()), type(set()))
print(isinstance(5, int), isinstance(True, int), isinstance(5, (float, str)), isinstance(5.0, float))
print(list("abc"), tuple([1, 2]), set((1, 1, 2)), dict([(1, "a")]), list({"x": 1}))
print(int(True) + 1, True + True, 3 * False, 10 / True)
nilai = input("Masukkan angka: ")
try:
    n = int(nilai)
    print("Bilangan bulat", n, "kuadratnya", n * n)
except ValueError:
    n = float(nilai)
    print("Bilangan pecahan", n, "kuadratnya", n * n)
