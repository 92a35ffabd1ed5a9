// Comments in C++ with code-like text: if (x) { y(); }
#include <iostream>

/* Multi-line comment
     with { braces } and "quotes"
   and a // line comment inside */
int main() {
    int x = 1; // trailing { comment
    /* before */ x += 2; /* after } */
    std::cout << x << '\n'; // a "string" in a comment
    // a comment continued with a backslash \
       still part of the comment { even this }
    return x == 3 ? 0 : 1;
}
