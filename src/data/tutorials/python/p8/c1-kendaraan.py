# Tantangan 1: Inheritance Kendaraan
class Kendaraan:
    def __init__(self, merk):
        self.merk = merk

    def info(self):
        return f"Kendaraan merk {self.merk}"


print("=== Kendaraan ===")

# TODO: buat class Mobil(Kendaraan) dan Motor(Kendaraan), masing-masing dengan method bunyi()
# TODO: buat object keduanya lalu panggil info() dan bunyi()
