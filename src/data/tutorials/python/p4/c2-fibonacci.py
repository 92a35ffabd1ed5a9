# Tantangan 2: Fibonacci Rekursif
def fibonacci(n):
    # TODO: base case: jika n <= 1, kembalikan n
    # TODO: selain itu kembalikan fibonacci(n - 1) + fibonacci(n - 2)
    pass


n = int(input("Suku ke berapa? "))
print(f"Fibonacci suku ke-{n} = {fibonacci(n)}")
