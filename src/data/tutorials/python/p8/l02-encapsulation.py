# Encapsulation
class Rekening:
    def __init__(self, pemilik):
        self.pemilik = pemilik
        self.__saldo = 0

    def get_saldo(self):
        return self.__saldo

    def setor(self, jumlah):
        if jumlah <= 0:
            print("Setoran ditolak: jumlah harus lebih dari 0")
            return
        self.__saldo = self.__saldo + jumlah


print("== Setor lewat method ==")
akun = Rekening("Budi")
akun.setor(50000)
akun.setor(-1000)
print("Saldo", akun.pemilik, "=", akun.get_saldo())

print("== Atribut private ==")
print("Punya atribut __saldo?", hasattr(akun, "__saldo"))
