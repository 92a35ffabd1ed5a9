/*
 * Looks up four keys in a sorted array by halving the search range.
 */
#include <stdio.h>

/* Needs ascending order; n = 0 skips the loop and gives -1. */
int binary_search(const int *a, int n, int key) {
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    /* This form avoids the overflow that lo + hi could cause. */
    int mid = lo + (hi - lo) / 2;
    if (a[mid] == key) return mid;
    else if (a[mid] < key) lo = mid + 1;
    else hi = mid - 1;
  }
  return -1;
}

int main(void) {
  int data[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29};
  int n = (int)(sizeof data / sizeof *data);
  int keys[] = {7, 1, 29, 30};
  for (int i = 0; i < 4; i++) {
    int at = binary_search(data, n, keys[i]);
    if (at >= 0) { printf("%d ada di indeks %d\n", keys[i], at); }
    else { printf("%d tidak ada\n", keys[i]); }
  }
  return 0;
}
