/*
 * Runs factorial, Fibonacci, gcd and Tower of Hanoi examples.
 */
#include <stdio.h>
long fact(int n) { if (n <= 1) { return 1; } return n * fact(n - 1); }
long fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
int gcd(int a, int b) { while (b != 0) { int t = a % b; a = b; b = t; } return a; }
/* Moves n - 1 disks aside, then the largest, then the rest; 3 disks take 7 moves. */
void hanoi(int n, char from, char to, char via) { if (n == 0) { return; } hanoi(n - 1, from, via, to); printf("%c -> %c\n", from, to); hanoi(n - 1, via, to, from); }
int main(void) { printf("%ld %ld %d\n", fact(10), fib(20), gcd(48, 18)); hanoi(3, 'A', 'C', 'B'); return 0; }
