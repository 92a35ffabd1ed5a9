# Rekening bank: kelas dengan validasi dan exception buatan sendiri
class SaldoTidakCukup(Exception):
    pass

class Rekening:
    def __init__(self, pemilik, saldo=0):
        self.pemilik = pemilik
        self.saldo = saldo
        self.riwayat = []

    def setor(self, jumlah):
        if jumlah <= 0:
            raise ValueError("Jumlah setoran harus positif")
        self.saldo += jumlah
        self.riwayat.append(("setor", jumlah))

    def tarik(self, jumlah):
        if jumlah > self.saldo:
            raise SaldoTidakCukup(f"Saldo {self.saldo} tidak cukup untuk menarik {jumlah}")
        self.saldo -= jumlah
        self.riwayat.append(("tarik", jumlah))

    def __repr__(self):
        return f"Rekening({self.pemilik!r}, {self.saldo})"

akun = Rekening("Budi", 100000)
perintah = int(input())
for _ in range(perintah):
    jenis, angka = input().split()
    try:
        if jenis == "setor":
            akun.setor(int(angka))
        elif jenis == "tarik":
            akun.tarik(int(angka))
        else:
            print("Perintah tidak dikenal:", jenis)
    except SaldoTidakCukup as e:
        print("Gagal:", e)
    except ValueError as e:
        print("Salah input:", e)
    else:
        print("Berhasil", jenis, angka)
    finally:
        print("Saldo sekarang", akun.saldo)
print(akun, akun.riwayat)
