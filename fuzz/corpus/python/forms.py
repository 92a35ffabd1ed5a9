x = f"{a!r:>{w}} {{b}} {c=}"
try:
    pass
except (A, B) as e:
    raise
finally:
    pass
