# Tantangan 2: Class Buku
class Buku:
    def __init__(self, judul, penulis, tahun):
        # TODO: simpan judul, penulis, dan tahun sebagai atribut self
        pass


print("=== Data Buku ===")

# TODO: buat dua object Buku dan tampilkan semua atributnya
# TODO: ubah atribut salah satu buku, lalu tampilkan lagi
