total = 1 + \
    2 + \
        3
data = {
  "nama": "Ani",
    "nilai": [90,
      85,
   77],
  "alamat": {"kota": "Bandung",
             "kode": "40111"},
}
hasil = sum(
    x * 2
    for x in data["nilai"]
    if x > 80
)
if (total > 5 and
        hasil > 100):
    print("besar",
          total,
      hasil)
call = print(
    "satu", "dua",
    sep="-", end="\n",
)
