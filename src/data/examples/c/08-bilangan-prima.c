/*
 * Decides by trial division whether the number read is prime.
 */
#include <stdio.h>

int main() {
  int n;
  int i;
  int prima = 1;

  printf("Masukkan bilangan: ");
  scanf("%d", &n);

  if (n < 2) {
    prima = 0;
  }
  i = 2;
  /* A composite n has a divisor no larger than its square root, so 29 is tried with 2 to 5. */
  while (i * i <= n) {
    if (n % i == 0) {
      prima = 0;
    }
    i = i + 1;
  }

  if (prima == 1) {
    printf("%d adalah bilangan prima\n", n);
  } else {
    printf("%d bukan bilangan prima\n", n);
  }
  return 0;
}
