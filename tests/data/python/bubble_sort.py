# Mengurutkan dengan bubble sort, selection sort dan insertion sort
def bubble(data):
    a = data[:]
    n = len(a)
    tukar = 0
    for i in range(n - 1):
        for j in range(n - 1 - i):
            if a[j] > a[j + 1]:
                a[j], a[j + 1] = a[j + 1], a[j]
                tukar += 1
    return a, tukar

def selection(data):
    a = data[:]
    for i in range(len(a)):
        kecil = i
        for j in range(i + 1, len(a)):
            if a[j] < a[kecil]:
                kecil = j
        a[i], a[kecil] = a[kecil], a[i]
    return a

def insertion(data):
    a = data[:]
    for i in range(1, len(a)):
        kunci = a[i]
        j = i - 1
        while j >= 0 and a[j] > kunci:
            a[j + 1] = a[j]
            j -= 1
        a[j + 1] = kunci
    return a

data = list(map(int, input().split()))
hasil, tukar = bubble(data)
print("Bubble   :", hasil, "dengan", tukar, "pertukaran")
print("Selection:", selection(data))
print("Insertion:", insertion(data))
print("sorted() :", sorted(data), sorted(data) == hasil)
