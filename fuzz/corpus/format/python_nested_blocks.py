def proses(matriks):
    hasil = []
    for baris in matriks:
        if not baris:
            continue
        for nilai in baris:
            try:
                if nilai < 0:
                    raise ValueError(nilai)
                with open(__file__) as f:
                    pass
            except ValueError:
                hasil.append(0)
            else:
                hasil.append(nilai)
        else:
            hasil.append(-1)
    while hasil and hasil[-1] == -1:
        hasil.pop()
    return hasil
def lain():
    return proses([[1, -2], [], [3]])
print(lain())
