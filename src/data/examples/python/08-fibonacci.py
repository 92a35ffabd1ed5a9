def fibonacci(n):
    if n <= 1:
        return n
    return fibonacci(n - 1) + fibonacci(n - 2)


jumlah = int(input("Berapa suku? "))
for i in range(jumlah):
    print(f"Suku ke-{i}: {fibonacci(i)}")
