print("Halo, Dunia!")
print("Saya sedang belajar Python.")
print("Python dirilis tahun", 1991)
