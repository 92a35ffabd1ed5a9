# Operasi himpunan dengan set
ganjil = {1, 3, 5, 7, 9}
prima = {2, 3, 5, 7}
print(ganjil | prima)
print(ganjil & prima)
print(ganjil - prima)
print(prima - ganjil)
print(ganjil.union(prima), ganjil.intersection(prima), prima.difference(ganjil))
print(ganjil.symmetric_difference(prima))
prima.add(11)
prima.add(3)
prima.discard(2)
print(prima, len(prima), 5 in prima, 2 in prima)
print({1, 2} <= {1, 2, 3}, {1, 2, 3} >= {4}, {1, 2}.isdisjoint({3}), set() == set())
huruf = set("mississippi")
print(sorted(huruf), len(huruf))
angka = set([5, 1, 5, 3, 1, 9, 7, 3])
print(angka, sorted(angka, reverse=True))
acak = {20, 3, 100, 45, 8, 16, 64}
print(acak)
daftar = [4, 2, 4, 1, 2, 8]
unik = []
terlihat = set()
for x in daftar:
    if x not in terlihat:
        terlihat.add(x)
        unik.append(x)
print(unik, terlihat)
