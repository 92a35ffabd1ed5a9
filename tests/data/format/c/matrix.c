/*
 * Transposes a 3 x 3 matrix, multiplies it by a pattern of 1 and -1, and prints the product and
 * its diagonal. Matrices are flat arrays stored row by row.
 */
#include <stdio.h>
#include <stdlib.h>

#define N 3
#define AT(m, r, c) ((m)[(r) * N + (c)])
#define SWAP(a, b) do { int t_ = (a); (a) = (b); (b) = t_; } while (0)

static void transpose(int *m) {
  /* Starting c at r + 1 swaps each pair once; a full scan would swap it back. */
  for (int r = 0; r < N; r++)
    for (int c = r + 1; c < N; c++)
      SWAP(AT(m, r, c), AT(m, c, r));
}

/* out must not overlap a or b, which are still being read. */
static void multiply(const int *a, const int *b, int *out) {
  for (int r = 0; r < N; r++) {
    for (int c = 0; c < N; c++) {
      int s = 0;
      for (int k = 0; k < N; k++) s += AT(a, r, k) * AT(b, k, c);
      AT(out, r, c) = s;
    }
  }
}

static void print(const char *title, const int *m) {
  printf("%s:\n", title);
  for (int r = 0; r < N; r++) {
    for (int c = 0; c < N; c++) printf("%4d", AT(m, r, c));
    putchar('\n');
  }
}

int main(void) {
  int a[N * N] = {1, 2, 3,
                  4, 5, 6,
                  7, 8, 9};
  int b[N * N];
  int c[N * N] = {0};
  for (int i = 0; i < N * N; i++) b[i] = (i % 2 == 0) ? 1 : -1;
  print("A", a);
  transpose(a);
  print("A^T", a);
  multiply(a, b, c);
  print("A^T * B", c);
  int *heap = malloc(sizeof(int) * N);
  if (!heap) { return 1; }
  /* The diagonal is 4, -5, 6. */
  for (int i = 0; i < N; ++i) heap[i] = AT(c, i, i);
  printf("diag: %d %d %d\n", heap[0], heap[1], heap[2]);
  free(heap);
  return 0;
}
