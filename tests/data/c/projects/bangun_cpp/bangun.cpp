/*
 * Defines the square's constructor, area and perimeter, all computed from sisi.
 */
#include "bangun.hpp"

Persegi::Persegi(double s) { sisi = s; }

double Persegi::luas() { return sisi * sisi; }

double Persegi::keliling() { return 4 * sisi; }
