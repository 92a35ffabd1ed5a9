#include <stdio.h> // standard i/o

/*
 * A block comment before a function { with braces }
 *     and an indented line inside.
 */
int /* inline */ add(int a, int b) /* trailing */ {
    return a + b; // returns { the sum
}

int main(void) { /* opens here
                    and closes here */
    int x = add(1, 2); /* { */
    // } a lone brace in a comment
    printf("%d\n", x);
    return 0; /* done */ }
