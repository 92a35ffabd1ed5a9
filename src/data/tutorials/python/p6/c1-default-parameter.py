# Tantangan 1: Default Parameter
def sapa(nama, pesan="Halo"):
    # TODO: cetak pesan diikuti nama, misalnya "Halo, Budi!"
    pass


print("=== Sapaan ===")

# TODO: panggil sapa("Budi") lalu sapa("Siti", "Selamat pagi")
