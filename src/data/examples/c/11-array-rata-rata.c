/*
 * Reads five scores, then prints their total and mean.
 */
#include <stdio.h>

int main() {
  int nilai[5];
  int i;
  int total = 0;
  double rata;

  for (i = 0; i < 5; i = i + 1) {
    printf("Nilai ke-%d: ", i + 1);
    scanf("%d", &nilai[i]);
    total = total + nilai[i];
  }

  /* The divisor 5.0 keeps the fraction: 402 gives 80.40, not 80. */
  rata = total / 5.0;
  printf("Total nilai: %d\n", total);
  printf("Rata-rata: %.2f\n", rata);
  return 0;
}
