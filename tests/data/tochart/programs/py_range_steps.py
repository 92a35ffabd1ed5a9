for i in range(10, 0, -2):
    print(i)
for j in range(1, 20, 6):
    print("j =", j)
total = 0
for k in range(5):
    total += k
print("total", total)
