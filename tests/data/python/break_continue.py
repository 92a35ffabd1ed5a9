# break, continue dan else pada perulangan for dan while
for n in range(2, 30):
    for d in range(2, n):
        if n % d == 0:
            break
    else:
        print(n, "prima")
        continue
    if n % 10 == 0:
        print(n, "kelipatan sepuluh")
angka = [4, 7, -1, 9, 0, 3]
total = 0
for x in angka:
    if x < 0:
        print("lewati", x)
        continue
    if x == 0:
        print("berhenti di nol")
        break
    total += x
print("total", total)
i = 0
while i < 5:
    i += 1
    if i == 3:
        continue
    print("i =", i)
else:
    print("while selesai tanpa break")
for ch in "python":
    if ch == "h":
        break
    print(ch, end="")
else:
    print("tidak tercetak")
print()
