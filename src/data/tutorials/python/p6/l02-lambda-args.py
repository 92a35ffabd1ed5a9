# Lambda, *args, dan **kwargs
angka = [1, 2, 3, 4, 5]

print("== lambda + map ==")
print(list(map(lambda x: x * 2, angka)))

print("== lambda + filter ==")
print(list(filter(lambda x: x % 2 == 0, angka)))


def total(*harga):
    return sum(harga)


def profil(**data):
    for kunci, nilai in data.items():
        print(f"{kunci}: {nilai}")


print("== *args ==")
print("Total belanja:", total(5000, 7000, 3000))

print("== **kwargs ==")
profil(nama="Budi", kelas="7A")
