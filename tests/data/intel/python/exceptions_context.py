# Built-in exceptions, with ... as, except ... as and a lambda.
import io


def bagi(a, b):
    try:
        return a / b
    except ZeroDivisionError as e:
        print("tidak bisa dibagi:", e)
        return None
    except (TypeError, ValueError):
        return None


def baca_angka(teks):
    try:
        return int(teks)
    except ValueError:
        raise ValueError(f"bukan angka: {teks}")


with io.StringIO("satu\ndua\n") as berkas:
    for baris in berkas:
        print(baris.strip())

print(bagi(10, 2))
print(bagi(1, 0))
try:
    baca_angka("x")
except Exception as kesalahan:
    print("kesalahan:", kesalahan)

kali = lambda a, b: a * b
print(kali(6, 7))
