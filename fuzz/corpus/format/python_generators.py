def countdown(n):
    while n > 0:
        yield n
        n -= 1


def chunks(seq, size):
    for i in range(0, len(seq), size):
        yield seq[i:i + size]


def pipeline():
    data = (x for x in range(20))
    evens = (x for x in data if x % 2 == 0)
    yield from (x * x for x in evens)


print(list(countdown(3)), list(chunks("abcdefg", 3)), sum(pipeline()))
while (line := next(iter(["x", "y"]), None)) is not None:
    print(line)
    break
