# Menyapa pengguna dengan nama dan umurnya
nama = input("Siapa namamu? ")
umur = int(input("Berapa umurmu? "))
print("Halo,", nama + "!")
print(f"Tahun depan umurmu {umur + 1} tahun.")
if umur >= 17:
    print("Kamu sudah boleh membuat KTP.")
else:
    print("Kamu belum boleh membuat KTP,", 17 - umur, "tahun lagi.")
