# Input & output dengan prompt
nama = input("Siapa namamu? ")
umur = int(input("Berapa umurmu? "))
print(f"Halo, {nama}!")
print(f"Tahun depan umurmu {umur + 1} tahun.")
if umur >= 17:
    print("Kamu sudah dewasa.")
elif umur >= 13:
    print("Kamu remaja.")
else:
    print("Kamu masih anak-anak.")

for i in range(1, 4):
    for j in range(i):
        print("*", end="")
    print()
print("Selesai.")
