umur = int(input("Masukkan umur: "))

if umur >= 17:
    print("Kamu sudah dewasa.")
elif umur >= 13:
    print("Kamu remaja.")
else:
    print("Kamu masih anak-anak.")
