/*
 * Prints a greeting and three fixed profile lines, reading no input.
 */
#include <stdio.h>

int main() {
  printf("Halo! Selamat belajar bahasa C.\n");
  printf("Nama : Rina Amelia\n");
  printf("Umur : 16 tahun\n");
  printf("IPK  : 3.75\n");
  return 0;
}
