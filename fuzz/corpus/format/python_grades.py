def predikat(nilai):
  if nilai>=85:
    return "A"
  elif nilai>=70:
    return "B"
  elif nilai>=55:
    return "C"
  else:
    return "D"

daftar=[90,72,55,40]
for n in daftar:
  print(n,predikat(n))
print("rata-rata:",sum(daftar)/len(daftar))
