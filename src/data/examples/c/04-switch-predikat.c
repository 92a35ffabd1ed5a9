/*
 * Grades a score by its integer quotient by 10: 85 gives 8 and so B, while quotients outside 7 to
 * 10 fall to D.
 */
#include <stdio.h>

int main() {
  int nilai;

  printf("Masukkan nilai (0-100): ");
  scanf("%d", &nilai);

  switch (nilai / 10) {
    case 10:
    case 9:
      printf("Predikat A\n");
      break;
    case 8:
      printf("Predikat B\n");
      break;
    case 7:
      printf("Predikat C\n");
      break;
    default:
      printf("Predikat D\n");
  }
  return 0;
}
