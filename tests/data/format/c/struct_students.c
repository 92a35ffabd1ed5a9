#include <stdio.h>
#include <string.h>

/* Bubble-sorts three records by descending average, prints them and returns 0 only if Ani comes
   first. */
typedef struct {
    char nama[32];
    int nilai[3];
} Siswa;

static double rata(const Siswa *s) {
    int total = 0;
    for (int i = 0; i < 3; i++) total += s->nilai[i];
    /* Dividing by 3.0 keeps the fraction: 245 / 3.0 prints as 81.67. */
    return total / 3.0;
}

static int banding(const Siswa *a, const Siswa *b) {
    double ra = rata(a), rb = rata(b);
    /* Gives 1 when a averages lower, so positive means swap; ties give 0. */
    return (ra < rb) - (ra > rb);
}

int main(void) {
    Siswa kelas[] = {
        {"Budi", {80, 75, 90}},
        {"Ani", {95, 88, 92}},
        {"Citra", {70, 65, 80}},
    };
    int n = sizeof kelas / sizeof kelas[0];
    for (int i = 0; i < n - 1; i++) {
        for (int j = 0; j < n - 1 - i; j++) {
            if (banding(&kelas[j], &kelas[j + 1]) > 0) {
                Siswa t = kelas[j]; kelas[j] = kelas[j + 1]; kelas[j + 1] = t;
            }
        }
    }
    for (int i = 0; i < n; i++) printf("%-6s %6.2f\n", kelas[i].nama, rata(&kelas[i]));
    return strcmp(kelas[0].nama, "Ani") != 0;
}
