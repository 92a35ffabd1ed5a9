/* Enumerations, a typedef'd structure, a union and a function that returns
   a pointer to a structure. */
#include <stdio.h>
#include <stdlib.h>
#include <stdbool.h>

/* Values count up from 0, so RABU is 2 and main prints "hari ke-2". */
enum Hari { SENIN, SELASA, RABU, KAMIS, JUMAT };
/* Starting at 1 makes BIRU 3. */
typedef enum { MERAH = 1, HIJAU, BIRU } Warna;

struct Node {
    int val;
    struct Node *next;
};

typedef struct {
    char nama[20];
    int umur;
} Siswa;

/* Both members share the same storage, so a write to one replaces the other; main reads back the
   member it wrote last. */
union Angka {
    int bulat;
    float pecahan;
};

/* The caller owns the node and must free it. next starts as NULL, which is what ends the loops in
   main. */
struct Node *newNode(int v) {
    struct Node *node = (struct Node *)malloc(sizeof(struct Node));
    node->val = v;
    node->next = NULL;
    return node;
}

bool genap(int x) {
    return x % 2 == 0;
}

int main(void) {
    enum Hari hari = RABU;
    Warna w = BIRU;
    struct Node *head = newNode(1);
    head->next = newNode(2);
    head->next->next = newNode(3);

    int jumlah = 0;
    for (struct Node *cur = head; cur != NULL; cur = cur->next) {
        /* Adds 1 + 2 + 3 = 6. */
        jumlah += cur->val;
    }
    printf("jumlah daftar: %d\n", jumlah);

    Siswa s = {"Budi", 15};
    printf("%s berumur %d tahun\n", s.nama, s.umur);

    union Angka angka;
    angka.bulat = 42;
    printf("angka bulat: %d\n", angka.bulat);
    angka.pecahan = 2.5f;
    printf("angka pecahan: %.1f\n", angka.pecahan);

    printf("hari ke-%d, warna %d\n", hari, w);
    if (hari == RABU && w != MERAH) {
        printf("tengah minggu\n");
    }
    printf("4 genap? %s\n", genap(4) ? "ya" : "tidak");

    while (head != NULL) {
        /* next must be read before free, because the node may not be touched afterwards. */
        struct Node *next = head->next;
        free(head);
        head = next;
    }
    return 0;
}
