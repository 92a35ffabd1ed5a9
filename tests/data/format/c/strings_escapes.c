/*
 * Prints each sample with its counts of opening and closing braces, then quote and backslash
 * characters, an uppercased copy of a string and a three-line literal.
 */
#include <stdio.h>
#include <string.h>
#include <ctype.h>

// Strings and characters full of things that look like code: { } ( ) // /* */ ' "
static const char *samples[] = {
    "if (x) { y(); }",
    "// not a comment",
    "/* not a comment either */",
    "quote: \" and backslash: \\",
    "tab:\there",
    "braces }}}{{{",
};

int count_char(const char*s,char ch){int n=0;while(*s){if(*s==ch)n++;s++;}return n;}

// The unsigned char cast matters because toupper is undefined for negative values other than EOF.
void upper(char *s) { for (; *s; ++s) *s = (char)toupper((unsigned char)*s); }

int main(void) {
    char buf[64];
    size_t total = sizeof samples / sizeof samples[0];
    for (size_t i = 0; i < total; i++) {
        printf("%zu: %s (open=%d close=%d)\n", i, samples[i],
               count_char(samples[i], '{'), count_char(samples[i], '}'));
    }
    char q = '\'';
    char dq = '"';
    char bs = '\\';
    printf("%c%c%c\n", q, dq, bs);
    // strncpy adds no terminator when the source fills the count, hence the next line.
    strncpy(buf, "halo dunia", sizeof buf - 1);
    buf[sizeof buf - 1] = '\0';
    upper(buf);
    puts(buf);
    const char *multi = "baris satu\n"
                        "baris dua { masih string }\n"
                        "baris tiga";
    puts(multi);
    return 0;
}
