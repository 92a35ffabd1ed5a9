def describe(command):
    match command.split():
        case ["go", direction]:
            return f"pergi ke {direction}"
        case ["pick", "up", item] | ["take", item]:
            return f"ambil {item}"
        case ["quit" | "exit"]:
            return "keluar"
        case [first, *rest] if rest:
            return f"{first} dengan {len(rest)} argumen"
        case _:
            return "tidak dikenal"


def kind(value):
    match value:
        case int() | float() as n if n < 0:
            return "negatif"
        case {"type": "point", "x": x, "y": y}:
            return f"titik {x},{y}"
        case (a, b):
            return f"pasangan {a} {b}"
        case str():
            return "teks"
    return "lain"


for c in ["go utara", "take kunci", "exit", "jump a b", ""]:
    print(describe(c))
print(kind(-3), kind({"type": "point", "x": 1, "y": 2}), kind((1, 2)), kind("x"), kind(None))
