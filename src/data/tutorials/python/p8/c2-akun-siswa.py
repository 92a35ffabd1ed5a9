# Tantangan 2: Encapsulation Rekening
class AkunSiswa:
    def __init__(self, nama):
        self.nama = nama
        self.__poin = 0

    # TODO: tulis get_poin(self) yang mengembalikan self.__poin
    # TODO: tulis tambah_poin(self, jumlah) yang menolak jumlah negatif


akun = AkunSiswa("Siti")
# TODO: tambah poin beberapa kali (coba juga angka negatif), lalu tampilkan totalnya
print("Akun", akun.nama, "siap dipakai")
