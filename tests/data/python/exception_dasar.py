# Menangani berbagai exception
def bagi(a, b):
    try:
        hasil = a / b
    except ZeroDivisionError:
        print("Tidak bisa membagi dengan nol")
        return None
    else:
        print("Pembagian berhasil")
        return hasil
    finally:
        print("bagi selesai")

print(bagi(10, 4))
print(bagi(1, 0))
data = ["12", "x", "7.5", "", "3"]
angka = []
for d in data:
    try:
        angka.append(int(d))
    except ValueError:
        print(f"'{d}' bukan bilangan bulat")
print(angka)
daftar = [1, 2, 3]
try:
    print(daftar[5])
except IndexError as e:
    print("IndexError tertangkap:", type(e).__name__)
kamus = {"a": 1}
try:
    print(kamus["b"])
except KeyError:
    print("Kunci tidak ada")
try:
    print(undefined_name)
except NameError:
    print("Nama belum didefinisikan")
try:
    "abc" + 5
except TypeError:
    print("Jenis tidak cocok")
try:
    raise RuntimeError("gagal total")
except Exception as e:
    print("Exception:", e, "|", repr(e), "|", e.args)
def cek_umur(u):
    if u < 0:
        raise ValueError("umur negatif: " + str(u))
    return u
for u in [5, -2]:
    try:
        print("umur", cek_umur(u))
    except ValueError as err:
        print("Error:", err)
try:
    try:
        int("abc")
    except ValueError:
        print("dalam: menangkap lalu melempar lagi")
        raise
except ValueError:
    print("luar: tertangkap lagi")
