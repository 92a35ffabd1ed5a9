from collections import deque


class Antrian:
    def __init__(self, kapasitas=3):
        self.kapasitas = kapasitas
        self.data = deque()

    def masuk(self, nama):
        if len(self.data) >= self.kapasitas:
            return False
        self.data.append(nama)
        return True

    def keluar(self):
        return self.data.popleft() if self.data else None


a = Antrian()
for n in ["ani", "budi", "citra", "dedi"]:
    print(n, "masuk" if a.masuk(n) else "penuh")
while (n := a.keluar()) is not None:
    print("dilayani", n)
