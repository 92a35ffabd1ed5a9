# Operasi pada list: tambah, sisip, hapus, urutkan
buah = ["mangga", "apel", "jeruk"]
buah.append("pisang")
buah.insert(1, "durian")
print(buah, len(buah))
buah.remove("apel")
terakhir = buah.pop()
pertama = buah.pop(0)
print(buah, terakhir, pertama)
buah.extend(["salak", "melon"])
buah.sort()
print(buah)
buah.sort(reverse=True)
print(buah)
buah.reverse()
print(buah, buah.index("melon"), buah.count("salak"))
angka = [5, 3, 8, 1, 9, 2]
print(sorted(angka), sorted(angka, reverse=True), angka)
print(min(angka), max(angka), sum(angka), sum(angka) / len(angka))
print(angka[1:4], angka[::2], angka[::-1], angka[-2:], angka[:100])
angka[0] = 50
angka[-1] += 10
print(angka)
salinan = angka[:]
salinan.append(0)
alias = angka
alias.append(7)
print(angka, salinan)
print([1, 2] + [3], [0] * 4, 3 in angka, 99 not in angka, [1, 2] == [1, 2], [1, 2] < [1, 3])
angka.clear()
print(angka, len(angka), list("abc"), list(range(3)), list((1, 2)))
