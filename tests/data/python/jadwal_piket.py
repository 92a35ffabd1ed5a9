# Jadwal piket: membagi nama ke hari dengan zip, enumerate dan modulo
hari = ["Senin", "Selasa", "Rabu", "Kamis", "Jumat"]
siswa = input().split(",")
jadwal = {}
for h in hari:
    jadwal[h] = []
for i, nama in enumerate(siswa):
    jadwal[hari[i % len(hari)]].append(nama.strip())
for h, petugas in jadwal.items():
    print(f"{h:<7}: {', '.join(petugas) if petugas else '-'}")
for no, pasangan in enumerate(zip(hari, siswa), 1):
    print(no, pasangan[0], pasangan[1].strip())
print(list(zip(range(3), "abc", [True, False, True])))
