name = "Budi"
scores = {"mat": 90, "ipa": 85}
width = 10
print(f"Halo {name}!")
print(f"{'nama':<{width}}|{name:>{width}}")
print(f"rata = {sum(scores.values()) / len(scores):.2f}")
print(f"{scores['mat']=}")
print(f"{{literal braces}} {name!r} {3.14159:.3f}")
print(rf"raw \d+ {name}")
print(F"kapital {len(name)}" + b"bytes".decode())
multi = f"""
baris {name}
   dengan indentasi {width}
"""
print(multi)
