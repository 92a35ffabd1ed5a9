s = """satu
  dua""" + \
    "x"
# c
if a < b < c and not d or e:
	pass
elif x:
  y = -2 ** -3 // 4 % 5
