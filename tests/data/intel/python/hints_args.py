# Type hints, default values, *args and a tuple return.
from typing import Optional, List


def rata_rata(nilai: List[int]) -> float:
    if not nilai:
        return 0.0
    return sum(nilai) / len(nilai)


def cari(data: list, target: int) -> Optional[int]:
    for i, x in enumerate(data):
        if x == target:
            return i
    return None


def jumlahkan(awal: int, *sisa: int, kali: int = 1) -> int:
    return (awal + sum(sisa)) * kali


def min_maks(data):
    return min(data), max(data)


skor: list = [80, 92, 75]
batas: float = 70
print(rata_rata(skor))
print(cari(skor, 92), cari(skor, 1))
print(jumlahkan(1, 2, 3, kali=2))
kecil, besar = min_maks(skor)
print(kecil, besar, batas)
print("Nilai: %d dari %d" % (besar, 100))
