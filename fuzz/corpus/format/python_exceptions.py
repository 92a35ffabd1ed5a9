class NilaiError(ValueError):
    pass


def parse(text):
    try:
        v = int(text.strip())
    except ValueError as e:
        raise NilaiError(f"bukan angka: {text!r}") from e
    else:
        if not 0 <= v <= 100:
            raise NilaiError(f"di luar rentang: {v}")
        return v
    finally:
        print("cek", repr(text))


hasil = []
exception_count = 0
for t in ["90", " 75 ", "x", "120"]:
    try:
        hasil.append(parse(t))
    except NilaiError as err:
        exception_count += 1
        print("error:", err)
    except Exception:
        raise
elsewhere = len(hasil)
print(hasil, exception_count, elsewhere)
