import functools
import time


def timed(label="waktu"):
    def wrap(fn):
        @functools.wraps(fn)
        def inner(*args, **kwargs):
            start = time.perf_counter()
            try:
                return fn(*args, **kwargs)
            finally:
                elapsed = time.perf_counter() - start
                print(f"{label}: {fn.__name__} {elapsed >= 0}")
        return inner
    return wrap


@timed()
def fib(n):
    a, b = 0, 1
    for _ in range(n):
        a, b = b, a + b
    return a


@timed(label="kuadrat")
def squares(n): return [i * i for i in range(n)]


@functools.lru_cache(maxsize=None)
def ways(n):
    if n < 0: return 0
    if n == 0: return 1
    return ways(n - 1) + ways(n - 2)


print(fib(20), squares(4), ways(10))
