/*
 * Prints 1 to 5 with a loop that tests after its body.
 */
#include <stdio.h>

int main() {
  int angka = 1;

  do {
    printf("Angka: %d\n", angka);
    angka = angka + 1;
  } while (angka <= 5);

  return 0;
}
