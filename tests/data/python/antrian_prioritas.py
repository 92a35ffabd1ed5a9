# Pasien dilayani menurut prioritas dengan sort stabil dan kunci tuple
pasien = []
n = int(input())
for urutan in range(n):
    nama, prioritas = input().split()
    pasien.append((int(prioritas), urutan, nama))
pasien.sort()
for p, u, nama in pasien:
    print(f"prioritas {p}: {nama} (datang ke-{u + 1})")
berdasarkan_nama = sorted(pasien, key=lambda x: x[2])
print(list(map(lambda x: x[2], berdasarkan_nama)))
print(sorted(pasien, key=lambda x: -x[0])[0][2])
