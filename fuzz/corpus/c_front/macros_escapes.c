// Object-like macros take effect from their line: values that name other
// macros expand fully where they are used, #undef and a new definition
// change what follows. Hex escapes read every hex digit.
#include <stdio.h>

#define LEBAR 4
#define TINGGI (LEBAR + 2)
#define LUAS (LEBAR * TINGGI)
#define TAMBAH LEBAR + 1
#define NEG -1
#define PESAN "Luas: " /* a comment is not part of the value */

int main(void) {
    int x = 5;
    printf("%s%d\n", PESAN, LUAS);
    printf("%d %d\n", x-NEG, 2 * TAMBAH);
#undef LEBAR
#define LEBAR 10
    printf("%d %d %d\n", LEBAR, TINGGI, LUAS);
#undef PESAN
    int PESAN = 3;
    printf("%d\n", PESAN + LEBAR);
    printf("LEBAR dalam teks tetap LEBAR, NEG juga\n");
    char hex[] = "\x41\x042\x7a!";
    printf("%s %d\n", hex, (int)sizeof hex);
    printf("%c%c%c\n", '\x4A', '\x6b', '\x0000021');
    printf("\x48\x61lo\n");
    return 0;
}
