# Tantangan 1: Class Hewan
class Hewan:
    def suara(self):
        return "..."


# TODO: buat class Kucing(Hewan) dan Anjing(Hewan) yang meng-override suara()
# TODO: buat object keduanya lalu cetak suara()-nya
hewan = Hewan()
print("Hewan:", hewan.suara())
