# Inheritance (pewarisan)
class Hewan:
    def __init__(self, nama):
        self.nama = nama

    def info(self):
        return f"Ini {self.nama}"


class Kucing(Hewan):
    def suara(self):
        return "Meong"


class Burung(Hewan):
    def __init__(self, nama, bisa_terbang):
        super().__init__(nama)
        self.bisa_terbang = bisa_terbang

    def suara(self):
        return "Cuit"


print("== Method warisan ==")
tom = Kucing("Tom")
print(tom.info(), "-", tom.suara())

print("== Constructor induk lewat super() ==")
tweety = Burung("Tweety", True)
print(tweety.info(), "-", tweety.suara(), "- bisa terbang:", tweety.bisa_terbang)
