/*
 * A and B name each other, so x becomes (A+1), where expansion stops.
 */
#ifndef G
#define G
#define A (B+1)
#define B A
int x = A;
#endif
#define F(x) x
