for i in range(1, 6):
    print(f"Perulangan ke-{i}")

print("Selesai.")
