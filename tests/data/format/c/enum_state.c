/*
 * Steps a traffic light through six states, printing each, then prints a box area.
 */
#include <stdio.h>

enum light { RED, YELLOW, GREEN };

/* Designated initializers tie each name to its enum value, whatever the order. */
static const char *names[] = { [RED] = "merah", [YELLOW] = "kuning", [GREEN] = "hijau" };

static enum light next(enum light l)
{
	switch (l) {
	case RED: return GREEN;
	case GREEN: return YELLOW;
	case YELLOW: return RED;
	}
	return RED;
}

int main(void)
{
	enum light l = RED;
	int steps = 0;
loop:
	printf("%d: %s\n", steps, names[l]);
	l = next(l);
	if (++steps < 6) goto loop;
	struct { int w, h; } box = { .w = 3, .h = 4 };
	printf("luas %d\n", box.w * box.h);
	return 0;
}
