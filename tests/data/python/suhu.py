# Konversi suhu dari Celcius ke Fahrenheit, Reamur dan Kelvin
def ke_fahrenheit(c):
    return c * 9 / 5 + 32

def ke_reamur(c):
    return c * 4 / 5

def ke_kelvin(c):
    return c + 273.15

celcius = float(input("Suhu dalam Celcius: "))
print(f"Fahrenheit : {ke_fahrenheit(celcius):.2f}")
print(f"Reamur     : {ke_reamur(celcius):.2f}")
print(f"Kelvin     : {ke_kelvin(celcius):.2f}")
for c in range(-10, 41, 10):
    print(f"{c:>4} C = {ke_fahrenheit(c):6.1f} F")
