/*
 * Holds one chart as a table of nodes and arrows, with every text in Indonesian and English.
 * Arrows name nodes by their 1-based row, so inserting or moving a row means renumbering the
 * arrows after it. Offsets are relative to the base point chosen at insertion; the fourth row, at
 * {0, 0}, lands exactly on it.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
}  // namespace

// Rectangle area and perimeter: reads length, width and a choice; an invalid
// choice prints a message and asks again. The calculations use the input
// nodes' titles as variable names.
const ExampleChart& bangunDatarExample() {
  // Built on the first call and shared from then on. Rows 1 to 5 run straight down to the choice,
  // which rows 6 and 7 test in turn. With length 4, width 3 and "area", row 6 answers yes, row 8
  // computes 12, row 9 prints it and row 13 stops; "perimeter" goes through rows 7, 10 and 11 with
  // 14. Any other choice reaches row 12, whose arrow returns to row 5, so length and width are
  // kept. Renaming an input title means changing the formulas and conditions that use it in the
  // same language.
  static const ExampleChart chart{
      QStringLiteral("Bangun Datar"), QStringLiteral("Luas/Keliling Persegi Panjang"),
      QStringLiteral("Rectangle Area/Perimeter"),
      {
          exampleStartNode({0, -420}),
          {para, S("output"), S("Luas/Keliling Persegi Panjang"), S("Rectangle Area/Perimeter"),
           S("'Luas/Keliling Persegi Panjang'"), S("'Rectangle Area/Perimeter'"), 0xFF80CBC4, {0, -280}},
          {para, S("input"), S("Panjang"), S("Length"), S("Masukkan panjang:"), S("Enter length:"), 0xFF4DB6AC, {0, -140}},
          {para, S("input"), S("Lebar"), S("Width"), S("Masukkan lebar:"), S("Enter width:"), 0xFF4DB6AC, {0, 0}},
          {para, S("input"), S("Pilihan"), S("Choice"), S("Masukkan pilihan (luas/keliling):"),
           S("Enter choice (area/perimeter):"), 0xFFFFD54F, {0, 140}},
          {diamond, std::nullopt, S("Periksa"), S("Check"), S("Pilihan == 'luas'"), S("Choice == 'area'"), 0xFFBA68C8, {0, 280}},
          {diamond, std::nullopt, S("Periksa"), S("Check"), S("Pilihan == 'keliling'"), S("Choice == 'perimeter'"),
           0xFFBA68C8, {0, 560}},
          {rect, std::nullopt, S("Hitung Luas"), S("Calculate Area"), S("luas = Panjang * Lebar"),
           S("area = Length * Width"), 0xFF42A5F5, {320, 280}},
          {para, S("output"), S("Output"), S("Output"), S("'Luas: ' + luas"), S("'Area: ' + area"), 0xFFFFA726, {320, 420}},
          {rect, std::nullopt, S("Hitung Keliling"), S("Calculate Perimeter"), S("keliling = 2 * (Panjang + Lebar)"),
           S("perimeter = 2 * (Length + Width)"), 0xFF42A5F5, {320, 560}},
          {para, S("output"), S("Output"), S("Output"), S("'Keliling: ' + keliling"), S("'Perimeter: ' + perimeter"),
           0xFFFFA726, {320, 700}},
          {para, S("output"), S("Output"), S("Output"), S("'Pilihan tidak valid. Gunakan luas atau keliling.'"),
           S("'Invalid choice. Use area or perimeter.'"), 0xFFEF9A9A, {-400, 420}},
          exampleStopNode({600, 560}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleArrow(3, 4), exampleArrow(4, 5), exampleArrow(5, 6),
       exampleYes(6, 8), exampleNo(6, 7), exampleYes(7, 10), exampleNo(7, 12), exampleArrow(8, 9),
       exampleArrow(9, 13), exampleArrow(10, 11), exampleArrow(11, 13), exampleArrow(12, 5)}};
  return chart;
}
