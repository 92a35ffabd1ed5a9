# Tantangan 3: Login Sederhana
# Akun contoh untuk latihan, bukan akun sungguhan.
USERNAME_CONTOH = "siswa"
PASSWORD_CONTOH = "belajar123"

username = input("Username: ")
password = input("Password: ")

# TODO: jika username == USERNAME_CONTOH and password == PASSWORD_CONTOH, cetak "Berhasil"
# TODO: selain itu cetak "Gagal"
