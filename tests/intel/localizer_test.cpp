/*
 * Checks the translation of diagnostic messages between English and Indonesian, which works by
 * matching a message against a table of rules for each direction. toId and toEn are called
 * directly, and localizeDiagnostic must reach the same result from a language code. Text that no
 * rule matches comes back as it was, so a changed message wording would silently lose its
 * translation; these tables make such a change visible. The console translator is tried last, on
 * one message.
 */
#include <gtest/gtest.h>

#include "services/intel/diagnostic_localizer.h"
#include "services/runners/console_error_text.h"

using diagnostic_localizer::toEn;
using diagnostic_localizer::toId;

namespace {
// Plain pointers are enough because they refer to string literals, which live as long as the
// program.
struct Case {
  const char16_t* in;
  const char16_t* out;
};
// No length is passed, so reading goes on to the terminating zero. UTF-16 literals keep characters
// such as the long dash independent of the source encoding.
QString s(const char16_t* text) { return QString::fromUtf16(text); }
}  // namespace

// One case per rule, in table order; a rule that shadowed a later one would
// turn that later case's output into something else.
TEST(Localizer, EnglishToIndonesianEveryRule) {
  // Longer forms stand before the shorter ones that share their start: "Undefined name" with an
  // import, then with a suggestion, then alone. Quoted parts are carried over, so "Undefined name
  // 'y'. Try 'x'." keeps both y and x. Types and member names are not translated.
  const Case cases[] = {
      {u"The argument type 'String?' can't be assigned to the parameter type 'String'.",
       u"Argumen bertipe 'String?' tidak bisa diisi ke parameter bertipe 'String' — nilai yang bisa null harus diperiksa "
       u"dulu (mis. tambahkan ! atau bungkus dengan periksa != null)."},
      {u"The property 'length' can't be unconditionally accessed because the receiver can be 'null'.",
       u"Properti 'length' tidak bisa diakses langsung karena nilainya bisa null — gunakan '?.' atau periksa dulu dengan "
       u"!= null."},
      {u"The method 'trim' can't be unconditionally invoked because the receiver can be 'null'.",
       u"Metode 'trim' tidak bisa dipanggil langsung karena nilainya bisa null — gunakan '?.' atau periksa dulu dengan "
       u"!= null."},
      {u"Unused import 'dart:math'.", u"Import 'dart:math' tidak dipakai."},
      {u"Undefined name 'sqrt'. Try adding `import 'dart:math';`.",
       u"Nama 'sqrt' tidak dikenal — tambahkan `import 'dart:math';`."},
      {u"Undefined name 'y'. Try 'x'.", u"Nama 'y' tidak dikenal — mungkin 'x'."},
      {u"Undefined name 'zz'.", u"Nama 'zz' tidak dikenal."},
      {u"The member 'lenght' isn't defined for the type 'String'. Try 'length'.",
       u"Anggota 'lenght' tidak ada di tipe 'String' — mungkin 'length'."},
      {u"The member 'foo' isn't defined for the type 'int'.", u"Anggota 'foo' tidak ada di tipe 'int'."},
      {u"The declaration 'helper' isn't referenced.", u"Deklarasi 'helper' tidak pernah dipakai."},
      {u"The field '_count' isn't referenced.", u"Field '_count' tidak pernah dipakai."},
      {u"A value of type 'int' can't be assigned to a variable of type 'String'.",
       u"Nilai bertipe 'int' tidak bisa ditugaskan ke variabel bertipe 'String'."},
      {u"A value of type 'String' can't be returned from a function declared to return 'int'.",
       u"Nilai bertipe 'String' tidak bisa dikembalikan oleh fungsi yang mengembalikan 'int'."},
  };
  // Ties the table to the rules: there are 13 rows for 13 rules, and adding a rule fails here
  // until someone updates the number and, with it, the rows.
  ASSERT_EQ(diagnostic_localizer::toIdRuleCount(), 13);
  for (const Case& c : cases) {
    EXPECT_EQ(toId(s(c.in)), s(c.out));
    // The second route takes the target language as a code, and "id" has to lead to the same table
    // as toId.
    EXPECT_EQ(localizeDiagnostic(s(c.in), QStringLiteral("id")), s(c.out));
  }
}

TEST(Localizer, IndonesianToEnglishEveryRule) {
  // Rules copy their captured parts without translating them, so expected texts can be mixed. In
  // the "Elemen ke-2" row only the words around the captures change, and "Elemen ke-2 dari Argumen
  // ke-1" and "tipe elemen 'int'" stay Indonesian. The same holds for the "bertipe 'int'" at the
  // end of the row about a truncated argument.
  const Case cases[] = {
      {u"File 'util.dart' tidak ditemukan di project ini — pastikan nama file benar atau buat file tersebut.",
       u"File 'util.dart' is not in this project — check the name or create the file."},
      {u"Tipe tidak cocok: operator '+' tidak bisa dipakai untuk 'int' dan 'String'.",
       u"Type mismatch: operator '+' can't be used for 'int' and 'String'."},
      // The type-hint message belongs to rule 3, not to the general rule 4.
      {u"Nilai bertipe 'str' tidak cocok dengan anotasi tipe 'int'.",
       u"A value of type 'str' doesn't match the type annotation 'int'."},
      {u"Elemen ke-2 dari Argumen ke-1 bertipe 'String' tidak cocok dengan tipe elemen 'int'.",
       u"Elemen ke-2 dari Argumen ke-1 of type 'String' doesn't match tipe elemen 'int'."},
      {u"Penutup ')' tanpa pembuka.", u"Closing ')' without an opening."},
      {u"Kurung tidak seimbang: '(' dibuka tapi ditutup dengan ']'.", u"Unbalanced bracket: '(' opened but closed with ']'."},
      {u"'{' tidak ditutup.", u"'{' is not closed."},
      {u"Kemungkinan kurang tanda titik koma (;) di akhir baris ini.", u"Possible missing semicolon (;) at the end of this line."},
      {u"Nama 'x' tidak dikenal — periksa ejaannya atau deklarasikan lebih dulu.",
       u"Unknown name 'x' — check the spelling or declare it first."},
      {u"Nilai variabel 'total' tidak pernah dipakai — hapus atau gunakan.",
       u"The value of variable 'total' is never used — remove or use it."},
      {u"Nilai variabel 'x' di baris ini tidak pernah dibaca — hapus atau pakai nilainya.",
       u"The value of variable 'x' on this line is never read — remove it or use it."},
      {u"Nilai '2.5' (desimal) akan dipotong saat ditugaskan ke 'n' bertipe 'int'.",
       u"The decimal value '2.5' will be truncated when assigned to 'n' of type 'int'."},
      {u"Nilai bertipe 'string' tidak bisa ditugaskan ke variabel bertipe 'char'.",
       u"A value of type 'string' can't be assigned to a variable of type 'char'."},
      {u"Fungsi 'f' mengembalikan '1.5' (desimal) tetapi tipe kembaliannya 'int' — nilai akan terpotong.",
       u"Function 'f' returns the decimal '1.5' but its declared return type is 'int' — the value will be truncated."},
      {u"Fungsi 'f' mengembalikan nilai bertipe 'string' tetapi tipe kembaliannya 'int'.",
       u"Function 'f' returns a value of type 'string' but its declared return type is 'int'."},
      {u"Argumen ke-1 (desimal) akan dipotong saat diteruskan ke parameter 'n' bertipe 'int'.",
       u"Argumen ke-1 (decimal) will be truncated when passed to parameter 'n' bertipe 'int'."},
      {u"Baris header blok (if) diakhiri dengan titik dua (:).", u"Block header line (if) ends with a colon (:)."},
      {u"Nama 'totl' belum didefinisikan — periksa ejaannya atau buat variabelnya lebih dulu.",
       u"Name 'totl' is not defined — check the spelling or declare it first."},
      {u"Nama 'b' belum dideklarasikan — tambahkan di bagian var.", u"Name 'b' hasn't been declared — add it to the var section."},
      {u"int('abc') akan error di runtime: 'abc' bukan bilangan bulat.", u"int('abc') will error at runtime: 'abc' is not an integer."},
      {u"Fungsi beranotasi '-> int' mengembalikan nilai bertipe 'str'.",
       u"The function annotated '-> int' returns a value of type 'str'."},
      // The other kind word of the conversion rule.
      {u"float('x') akan error di runtime: 'x' bukan angka.", u"float('x') will error at runtime: 'x' is not a number."},
      {u"File terlalu panjang untuk diperiksa (lebih dari 200.000 karakter).",
       u"File is too long to check (more than 200,000 characters)."},
  };
  // There are 23 rows but 22 rules, because the int('abc') and float('x') rows use the same one.
  // That rule has to translate two endings, "bukan bilangan bulat" and "bukan angka".
  ASSERT_EQ(diagnostic_localizer::toEnRuleCount(), 22);
  for (const Case& c : cases) {
    EXPECT_EQ(toEn(s(c.in)), s(c.out));
    // Here the code "en" must select the opposite table.
    EXPECT_EQ(localizeDiagnostic(s(c.in), QStringLiteral("en")), s(c.out));
  }
}

TEST(Localizer, UnmatchedTextComesBackUnchanged) {
  // A rule has to cover the complete message. The line break row matters because in Perl-style
  // patterns a plain "$" also matches just before a final break, and a rule ending that way would
  // accept the text and could drop the break.
  const char16_t* untouched[] = {
      u"",
      u"Nama 'x' tidak dikenal — periksa ejaannya atau deklarasikan lebih dulu. Lagi.",  // text after the full stop
      u"Nama 'x' tidak dikenal — periksa ejaannya atau deklarasikan lebih dulu.\n",     // a trailing line break
      u"Something else entirely.",
  };
  // Both directions are tried on each text, the empty one included, so neither table may hold a
  // rule that is too wide.
  for (const char16_t* text : untouched) {
    EXPECT_EQ(toEn(s(text)), s(text));
    EXPECT_EQ(toId(s(text)), s(text));
  }
  // Each table holds one direction only.
  const QString indonesian = QStringLiteral("Penutup ')' tanpa pembuka.");
  // The text is already in the requested language, and the table for "id" knows only English
  // input. A caller can therefore pass a message without finding out its language first.
  EXPECT_EQ(localizeDiagnostic(indonesian, QStringLiteral("id")), indonesian);
  const QString english = QStringLiteral("Undefined name 'y'. Try 'x'.");
  // The same in the other direction: English input has no rule in the table for "en" and stays as
  // it is.
  EXPECT_EQ(localizeDiagnostic(english, QStringLiteral("en")), english);
}

TEST(Localizer, ConsoleTranslatorUsesTheEnglishTable) {
  // The misspelt name belongs to the user's program and must appear unchanged in the translated
  // sentence.
  const QString message = s(u"Nama 'prinft' tidak dikenal — periksa ejaannya atau deklarasikan lebih dulu.");
  // The expected sentence has the same shape as the "Unknown name" row in the table above, so a
  // new wording for that rule has to be entered in both places.
  EXPECT_EQ(translateEngineError(message, QStringLiteral("en")),
            QStringLiteral("Unknown name 'prinft' — check the spelling or declare it first."));
}
