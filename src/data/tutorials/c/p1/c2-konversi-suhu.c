#include <stdio.h>

int main() {
  float celsius;

  printf("Suhu (Celsius): ");
  scanf("%f", &celsius);

  // TODO: hitung fahrenheit = celsius * 9 / 5 + 32 dalam variabel float
  // TODO: tampilkan hasilnya dengan printf memakai %f (atau %.1f)
  return 0;
}
