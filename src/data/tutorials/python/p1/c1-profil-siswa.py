# Tantangan 1: Profil Siswa
nama = input("Nama: ")
kelas = input("Kelas: ")
sekolah = input("Sekolah: ")

# TODO: tampilkan satu kalimat rapi memakai f-string, misalnya
# TODO: "Halo, saya Budi dari kelas 7A, SMP Negeri 1."
