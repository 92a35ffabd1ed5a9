# Class & object
class Kucing:
    pass


print("== Membuat object ==")
tom = Kucing()
garfield = Kucing()
print(type(tom))

print("== Atribut per object ==")
tom.warna = "abu-abu"
garfield.warna = "oranye"
print("Tom berwarna", tom.warna)
print("Garfield berwarna", garfield.warna)
