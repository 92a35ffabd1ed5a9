n = int(input())
for i in range(1, n + 1):
    print(i, end=' ')
print()
print("a", "b", "c", sep="-")
print("x", 5, sep="")
for i in range(n):
    print("*", end="")
print(" selesai")
