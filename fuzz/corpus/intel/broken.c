int f(a, g(b, c), d
struct S { int x; } s;
