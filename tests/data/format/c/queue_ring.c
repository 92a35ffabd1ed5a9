/*
 * Offers six values to a four-slot ring buffer, then drains it in order.
 */
#include <stdio.h>
#include <stdbool.h>

#define CAP 4

/* head equals tail both when empty and when full; size tells them apart. */
typedef struct { int buf[CAP]; int head, tail, size; } Ring;

bool ring_put(Ring *r, int v) { if (r->size == CAP) return false; r->buf[r->tail] = v; r->tail = (r->tail + 1) % CAP; r->size++; return true; }
bool ring_get(Ring *r, int *out) { if (r->size == 0) return false; *out = r->buf[r->head]; r->head = (r->head + 1) % CAP; r->size--; return true; }

int main(void) {
    Ring r = {0};
    for (int i = 0; i < 6; i++) printf("put %d: %s\n", i, ring_put(&r, i) ? "ok" : "penuh");
    int v;
    while (ring_get(&r, &v)) printf("get %d\n", v);
    return 0;
}
