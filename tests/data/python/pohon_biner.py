# Pohon pencarian biner: sisip, cari, telusur inorder dan tinggi pohon
class Node:
    def __init__(self, nilai):
        self.nilai = nilai
        self.kiri = None
        self.kanan = None

def sisip(akar, nilai):
    if akar == None:
        return Node(nilai)
    if nilai < akar.nilai:
        akar.kiri = sisip(akar.kiri, nilai)
    else:
        akar.kanan = sisip(akar.kanan, nilai)
    return akar

def inorder(akar, hasil):
    if akar != None:
        inorder(akar.kiri, hasil)
        hasil.append(akar.nilai)
        inorder(akar.kanan, hasil)
    return hasil

def tinggi(akar):
    if akar == None:
        return 0
    return 1 + max(tinggi(akar.kiri), tinggi(akar.kanan))

def cari(akar, nilai):
    while akar != None:
        if nilai == akar.nilai:
            return True
        akar = akar.kiri if nilai < akar.nilai else akar.kanan
    return False

akar = None
for x in [50, 30, 70, 20, 40, 60, 80, 35, 65]:
    akar = sisip(akar, x)
print(inorder(akar, []))
print(tinggi(akar), cari(akar, 65), cari(akar, 66))
