LAMPU = ["merah", "hijau", "kuning"]
DURASI = {"merah": 30, "hijau": 25, "kuning": 5}
def berikut(l): return LAMPU[(LAMPU.index(l) + 1) % len(LAMPU)]
lampu = "merah"; detik = 0
for langkah in range(6):
    detik += DURASI[lampu]
    print(f"{langkah}: {lampu:>6} ({detik} detik)")
    lampu = berikut(lampu)
if detik > 100: print("lama")
else: print("cepat")
