/*
 * Reads three records, raises one through a pointer, prints them with the best, then shows that
 * structs are copied by value.
 */
#include <stdio.h>
#include <string.h>

struct Mahasiswa {
    char nama[30];
    int nim;
    float ipk;
};

typedef struct {
    int x;
    int y;
} Titik;

Titik geser(Titik t, int dx, int dy) {
    t.x += dx;
    t.y += dy;
    return t;
}

void naikkan(struct Mahasiswa *m) {
    m->ipk += 0.25f;
}

int main() {
    struct Mahasiswa kelas[3];
    int i;
    for (i = 0; i < 3; i++) {
        scanf("%s %d %f", kelas[i].nama, &kelas[i].nim, &kelas[i].ipk);
    }
    /* Runs before the search, so the added 0.25 can decide the best; on a tie the earlier record
       stays. */
    naikkan(&kelas[1]);
    int terbaik = 0;
    for (i = 1; i < 3; i++)
        if (kelas[i].ipk > kelas[terbaik].ipk) terbaik = i;
    for (i = 0; i < 3; i++)
        printf("%-8s %6d %.2f\n", kelas[i].nama, kelas[i].nim, kelas[i].ipk);
    printf("Terbaik: %s\n", kelas[terbaik].nama);
    Titik a = {1, 2};
    Titik b = a;
    b.x = 10;
    /* geser changes its own copy: c is (6,7), a stays (1,2). */
    Titik c = geser(a, 5, 5);
    printf("a=(%d,%d) b=(%d,%d) c=(%d,%d)\n", a.x, a.y, b.x, b.y, c.x, c.y);
    /* Assignment copies the nama array too, so the strcpy leaves kelas[0] unchanged. */
    struct Mahasiswa salin = kelas[0];
    strcpy(salin.nama, "Salinan");
    printf("%s %s\n", kelas[0].nama, salin.nama);
    return 0;
}
