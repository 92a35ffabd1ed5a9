nums = [5, 3, 8, 1, 9, 2]
squares = [x**2 for x in nums if x % 2 == 1]
pairs = {(a, b) for a in range(3) for b in range(a)}
index = {v: i for i, v in enumerate(nums)}
gen = (x * 2 for x in nums)
key = lambda x: (-x, str(x))
adder = lambda a, b=10, *rest, **kw: a + b + sum(rest) + len(kw)
ordered = sorted(nums, key=key)
nested = [[r * c for c in range(3)] for r in range(3)]
flat = [v for row in nested for v in row if v]
print(squares, sorted(pairs), index[8], sum(gen), ordered, adder(1), adder(1, 2, 3, x=4), flat)
print(list(map(lambda s: s.upper(), ["a", "b"])), list(filter(None, [0, 1, "", "x"])))
