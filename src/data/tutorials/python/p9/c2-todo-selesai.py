# Tantangan 2: To-Do + Tandai Selesai
tugas = ["Kerjakan PR", "Baca buku", "Latihan Python"]
selesai = [False, False, False]

nomor = int(input("Nomor tugas yang sudah selesai: "))
# TODO: ubah selesai[nomor - 1] menjadi True jika nomornya ada
# TODO: tampilkan semua tugas dengan "[X]" untuk yang selesai dan "[ ]" untuk yang belum
# TODO: tampilkan tugas yang sudah selesai di bagian terpisah
