# Tumpukan (stack) dan antrian (queue) dengan list
tumpukan = []
for x in [1, 2, 3]:
    tumpukan.append(x)
    print("push", x, tumpukan)
while tumpukan:
    print("pop", tumpukan.pop(), tumpukan)
antrian = []
for nama in ["Ani", "Budi", "Cici"]:
    antrian.append(nama)
while len(antrian) > 0:
    depan = antrian.pop(0)
    print("melayani", depan, "sisa", antrian)
def seimbang(teks):
    pasangan = {")": "(", "]": "[", "}": "{"}
    st = []
    for ch in teks:
        if ch in "([{":
            st.append(ch)
        elif ch in ")]}":
            if not st or st[-1] != pasangan[ch]:
                return False
            st.pop()
    return len(st) == 0
for t in ["(a[b]{c})", "(]", "((())", "{[()()]}"]:
    print(t, seimbang(t))
