/*
 * Declares a square class and a unit label for including sources.
 */
#pragma once
#define SATUAN "cm"

class Persegi {
public:
    double sisi;
    Persegi(double s);
    double luas();
    double keliling();
};
