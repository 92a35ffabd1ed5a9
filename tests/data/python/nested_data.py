# Data bersarang: list berisi dictionary berisi list
kelas = []
kelas.append({"nama": "Ani", "nilai": {"mtk": 90, "ipa": 85}, "hobi": ["membaca", "berenang"]})
kelas.append({"nama": "Budi", "nilai": {"mtk": 70, "ipa": 95}, "hobi": ["sepak bola"]})
kelas.append({"nama": "Cici", "nilai": {"mtk": 88, "ipa": 80}, "hobi": []})
for s in kelas:
    rata = sum(s["nilai"].values()) / len(s["nilai"])
    hobi = ", ".join(s["hobi"]) if s["hobi"] else "(tidak ada)"
    print(f"{s['nama']:<5} rata {rata:5.1f} hobi: {hobi}")
kelas[1]["nilai"]["mtk"] += 5
kelas[2]["hobi"].append("melukis")
terbaik = {}
for mapel in ["mtk", "ipa"]:
    juara = max(kelas, key=lambda s: s["nilai"][mapel])
    terbaik[mapel] = juara["nama"]
print(terbaik)
print(kelas[1], kelas[2]["hobi"])
def jumlah_dalam(x):
    if isinstance(x, list):
        total = 0
        for y in x:
            total += jumlah_dalam(y)
        return total
    return x
print(jumlah_dalam([1, [2, [3, [4, [5]]]], 6]))
