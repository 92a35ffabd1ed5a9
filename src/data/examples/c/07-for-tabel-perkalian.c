/*
 * Prints the products of 1 to 10 with 5, one per line.
 */
#include <stdio.h>

int main() {
  int i;

  for (i = 1; i <= 10; i = i + 1) {
    printf("%d x 5 = %d\n", i, i * 5);
  }
  return 0;
}
