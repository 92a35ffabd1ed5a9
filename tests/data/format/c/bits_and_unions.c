/*
 * Shows byte access through a union, bit operations and floating-point literals.
 */
#include <stdio.h>
#include <stdint.h>

union word {
  uint32_t u;
  uint8_t bytes[4];
};

/* x & (x - 1) clears the lowest set bit, so the loop runs once per set bit. */
static int popcount(uint32_t x) { int n = 0; while (x) { x &= x - 1; n++; } return n; }

int main(void) {
  union word w;
  w.u = 0x12345678u;
  printf("bytes: %02x %02x %02x %02x\n", w.bytes[0], w.bytes[1], w.bytes[2], w.bytes[3]);
  uint32_t flags = 0;
  flags |= 1u << 3;
  flags |= 1u << 7;
  flags ^= 1u << 3;
  /* flags goes 8, 136, 128, 512, then 256. */
  flags <<= 2;
  flags >>= 1;
  printf("flags=%u pop=%d\n", flags, popcount(flags));
  int x = -8;
  int y = x >> 1;
  int z = ~x & 0xff;
  printf("%d %d %d\n", x, y, z);
  double d = 1e-5 + 2.5E+3 - 3.0e2;
  float f = 1.5f;
  long double ld = 0x1p-3;
  printf("%g %g %Lg\n", d, f, ld);
  return x < 0 && y < 0 || z > 0 ? 0 : 1;
}
