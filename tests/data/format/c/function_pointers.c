/*
 * Runs operator characters through a table that maps symbols to functions; % has no entry, so a
 * message is printed for it.
 */
#include <stdio.h>

typedef int (*binop)(int, int);

static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int mul(int a, int b) { return a * b; }
/* A zero divisor yields 0. */
static int divi(int a, int b) { return b == 0 ? 0 : a / b; }

struct entry { char symbol; binop fn; };

static const struct entry table[] = {
    {'+', add}, {'-', sub}, {'*', mul}, {'/', divi},
};

static binop lookup(char symbol) {
    for (unsigned i = 0; i < sizeof table / sizeof table[0]; i++) {
        if (table[i].symbol == symbol) return table[i].fn;
    }
    /* NULL means not found; test it before calling the result. */
    return NULL;
}

int main(void) {
    int a = 12, b = 4;
    const char *ops = "+-*/%";
    for (const char *p = ops; *p; p++) {
        binop f = lookup(*p);
        if (!f) { printf("%c: tidak dikenal\n", *p); continue; }
        printf("%d %c %d = %d\n", a, *p, b, f(a, b));
    }
    /* 12 > 4 picks add, so 3 is printed. */
    int (*pick)(int, int) = a > b ? add : sub;
    printf("%d\n", pick(1, 2));
    return 0;
}
