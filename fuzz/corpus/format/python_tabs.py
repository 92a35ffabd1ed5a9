def hitung(data):
	total = 0
	for x in data:
		if x < 0:
			continue
		elif x == 0:
			break
		total += x
	else:
		print("tidak ada nol")
	return total


print(hitung([1, 2, -3, 4]))
print(hitung([5, 0, 6]))
