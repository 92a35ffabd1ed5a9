/*
 * Pins the exact text a learner sees for an engine's error message, in Indonesian ("id") or
 * English ("en"). Most cases go through translateEngineError, which sets prefixes and the line
 * suffix apart, translates the message between them, puts the parts together again and may append
 * a hint. The rule list beneath it is also tested alone through matchMessageRule, which wants the
 * bare message and answers with an empty optional when no rule fits. A message nobody knows has to
 * come back unchanged. The cases are tables of input and full expected output, so a changed word
 * in a rule or a hint fails here.
 */
#include <gtest/gtest.h>

#include "services/runners/console_error_text.h"

namespace {

// One row for expectAll, filled by position, so the order of the three fields is the order in the
// tables. The strings are UTF-8, since the texts contain long dashes.
struct Case {
  const char* language;
  const char* message;
  const char* expected;
};

// Runs every row even when one fails, because EXPECT_EQ does not return. Both sides are turned
// into std::string so that a mismatch is printed as readable text.
void expectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // All rows share one EXPECT line, so the trace is what tells which language and message
    // failed.
    SCOPED_TRACE(std::string(c.language) + ": " + c.message);
    EXPECT_EQ(translateEngineError(QString::fromUtf8(c.message), QString::fromUtf8(c.language)).toStdString(),
              std::string(c.expected));
  }
}

// In Indonesian a recognised message keeps its own words and at most gains a hint, but an English
// engine message is replaced: the RangeError row comes back as an Indonesian sentence without its
// numbers 3 and 5. Blank input and unknown text return with their spaces untouched.
TEST(EngineErrorTranslator, IndonesianKeepsEngineWordingAndAddsHints) {
  // A hint goes behind the line suffix: "string tidak ditutup (baris 3)" becomes the same text, a
  // period, then the advice. Where the message already ends in a period, as in the "Baris 4" row,
  // no second one is added. The "token tak terduga" row has no hint, so all that changes is the
  // lost period after "(baris 7)".
  expectAll({
      {"id", "", ""},
      {"id", "   ", "   "},
      {"id", "Something   unknown", "Something   unknown"},
      {"id", "Baris 4: Variabel 'x' belum dideklarasikan.",
       "Baris 4: Variabel 'x' belum dideklarasikan. Deklarasikan dulu, mis. int nilai = 0; — atau periksa salah ketik pada namanya."},
      // An advice word in the message: no hint.
      {"id", "Baris 2: Variabel 'x' belum dideklarasikan — Periksa ejaannya.",
       "Baris 2: Variabel 'x' belum dideklarasikan — Periksa ejaannya."},
      {"id", "Sintaks error: string tidak ditutup (baris 3)",
       "Sintaks error: string tidak ditutup (baris 3). Pastikan setiap tanda kutip dan komentar punya penutupnya."},
      // The suffix is rebuilt without its period.
      {"id", "Sintaks error: token tak terduga \"}\" (baris 7).", "Sintaks error: token tak terduga \"}\" (baris 7)"},
      {"id", "RangeError (index): Index out of range: index should be less than 3: 5",
       "indeks di luar jangkauan. Ingat indeks mulai dari 0, jadi indeks terakhir = panjang - 1."},
      {"id", "Pembagian dengan nol (division by zero).",
       "Pembagian dengan nol (division by zero). Pastikan pembaginya bukan 0 — periksa nilai variabel pembagi."},
      // Only a source location lost: the message comes back as given.
      {"id", "Terjadi  sesuatu at unknown (file package:default/main.dart)",
       "Terjadi  sesuatu at unknown (file package:default/main.dart)"},
      {"id", "1. main.dart: baris 3: Pembagian dengan nol.",
       "1. main.dart: baris 3: Pembagian dengan nol. Pastikan pembaginya bukan 0 — periksa nilai variabel pembagi."},
  });
}

// In English the message itself is replaced and the hint, if there is one, follows in English too.
// Not every known message has a hint: "Stack Overflow" gets none, while both wordings of division
// by zero get the same one.
TEST(EngineErrorTranslator, EnglishRendersEveryKnownMessage) {
  expectAll({
      {"en", "", ""},
      {"en", "Baris 4: Variabel 'x' belum dideklarasikan.",
       "Line 4: variable x is not declared — check the spelling or declare it first. Declare it first, e.g. int nilai = 0; — or check the name for a typo."},
      {"en", "Sintaks error: string tidak ditutup (baris 3)",
       "Syntax error: unterminated string — add the missing closing quote. (line 3). Make sure every quote and comment has its closing pair."},
      {"en", "RangeError (index): Index out of range: index should be less than 3: 5",
       "the index is out of range. Remember indexes start at 0, so the last index is length - 1."},
      {"en", "Integer division by zero",
       "division by zero. Make sure the divisor is not 0 — check the value of the divisor."},
      {"en", "Stack Overflow", "the calls are nested too deeply"},
      {"en", "program tidak selesai dalam 8 detik (kemungkinan loop tak berujung).",
       "the program did not finish within 8 seconds (possible endless loop). Check for a loop that never ends — make sure the value changes on every pass."},
      {"en", "1. main.dart: baris 3: Pembagian dengan nol.",
       "1. main.dart: line 3: division by zero. Make sure the divisor is not 0 — check the value of the divisor."},
      // A matched message replaces its "(Saran: ...)" tail.
      {"en", "Pembagian dengan nol (Saran: cek pembagi)",
       "division by zero. Make sure the divisor is not 0 — check the value of the divisor."},
      {"en", "CompileError: Type mismatch: variable umur is specified as type int, but is initialized to an incompatible value of type String",
       "variable umur of type int cannot be assigned a value of type String"},
      {"en", "CompileError: sesuatu rusak", "compile error: sesuatu rusak"},
      // Unknown to every list: exactly as given, no punctuation change.
      {"en", "Sesuatu   aneh (Saran: coba lagi)", "Sesuatu   aneh (Saran: coba lagi)"},
      {"en", "program berhenti mendadak: stack habis (kemungkinan rekursi terlalu dalam).",
       "the program stopped abruptly: it ran out of stack (the recursion is probably too deep)."},
  });
}

TEST(EngineErrorTranslator, CRunnerRefusalsAndChecksInEnglish) {
  // Every line of the C/C++ runner has an English form; a line of another
  // project file keeps its file name.
  expectAll({
      {"en", "Direktif #ifdef belum didukung di subset pembelajaran (baris 2).",
       "the #ifdef directive is not supported in this learning subset yet. (line 2)"},
      {"en", "Makro dengan parameter \"KUADRAT\" belum didukung di subset pembelajaran; tulis sebagai fungsi (baris 1).",
       "macros with parameters (KUADRAT) are not supported in this learning subset yet — write a function instead. (line 1)"},
      {"en", "File \"util.h\" yang di-include tidak ditemukan di proyek (baris 3).",
       "the included file util.h is not in the project. (line 3)"},
      {"en", "Fungsi pustaka \"malloc\" belum didukung di subset pembelajaran (baris 4).",
       "the library function malloc is not supported in this learning subset yet. (line 4)"},
      {"en", "Fungsi \"f\" sudah didefinisikan (baris 2 di util.c).",
       "the function f is defined twice — keep one definition. (line 2 in util.c)"},
      {"en", "Variabel \"a\" sudah dideklarasikan di blok ini (baris 3).",
       "the name a is already declared — rename one of them. (line 3)"},
      {"en", "Struct \"P\" sudah didefinisikan (baris 2).", "the type P is defined twice — keep one definition. (line 2)"},
      {"en", "Pointer ke fungsi belum didukung di subset pembelajaran (baris 1).",
       "pointers are not supported in this learning subset yet — use arrays, references or plain variables. (line 1)"},
      {"en", "Hasil aritmetika bilangan bulat di luar jangkauan (overflow).", "the integer result is out of range (overflow)."},
      {"en", "Jumlah geser (shift) negatif tidak valid.", "a negative shift count is not valid."},
      {"en", "Nilai real NaN atau tak hingga tidak bisa diubah ke bilangan bulat.",
       "a NaN or infinite real value cannot be converted to an integer."},
      {"id", "Fungsi \"f\" sudah didefinisikan (baris 2 di util.c).", "Fungsi \"f\" sudah didefinisikan (baris 2 di util.c)"},
  });
}

// A check's message no rule here knows goes through the code-intelligence
// localiser, and its suggestion gets the English word too.
TEST(EngineErrorTranslator, DiagnosticFallbackGetsEnglishPunctuation) {
  // This path swaps phrases, not whole sentences: "bertipe" becomes "of type" and "Saran" becomes
  // "Suggestion", while "Argumen" and "ubah ke int" stay as they were. The suggestion survives
  // here, whereas a matching message rule replaces it.
  EXPECT_EQ(translateEngineError(QStringLiteral("Argumen bertipe 'String' tidak cocok dengan parameter 'n' (Saran: ubah ke int)."),
                                 QStringLiteral("en")),
            QStringLiteral("Argumen of type 'String' doesn't match parameter 'n' (Suggestion: ubah ke int)."));
}

// Several rows begin alike and need different rules, so moving a general rule ahead of a narrower
// one can change the result. "Nama tidak dikenal 'x'. Try 'y'." must reach the rule that offers y,
// and the same text without the "Try" part the one that advises checking the spelling.
TEST(EngineErrorRules, FirstMatchingRuleInOrderWins) {
  // Adding or removing a rule fails here until the number is changed with it.
  EXPECT_EQ(engine_error_rules::messageRuleCount(), 180);
  const struct {
    const char* message;
    // Null means that no rule may match. A rule may also swallow a line suffix: the row with
    // "(baris 1)" expects an English text without any line number.
    const char* english;
  } cases[] = {
      {"Fungsi \"hitung\" menerima 2 argumen, diberikan 3", "the function hitung takes 2 arguments but was given 3."},
      {"Operator unary \"!\" tidak didukung.", "this unary operator is not supported here yet."},
      {"diharapkan 'do' pada perulangan for", "expected 'do' in perulangan for — check the syntax of that statement."},
      {"diharapkan ';'.", "expected ';' here — check what should appear next."},
      {"Nama tidak dikenal 'x'. Try 'y'.", "unknown name x — did you mean y?"},
      {"Nama tidak dikenal 'x'", "unknown name x — check the spelling or declare it first."},
      {"Nilai 3.5 bukan bilangan.", "the value 3.5 is not a number."},
      {"Fungsi 'hitung' tidak mengembalikan nilai",
       "the function hitung does not return a value — assign to the function name (e.g. hitung := ...)."},
      {"Pembagian dengan nol.", "division by zero."},
      {"diharapkan \")\" tapi ditemukan \";\"", "expected \")\" but found \";\" — check what is missing at this position."},
      {"diharapkan \"]\" (baris 1)", "expected \"]\" here — check the keyword that should appear next."},
      {"'repeat' belum ditutup dengan until", "the repeat block is never closed — add the matching end/until."},
      {"Operator \"+\" tidak bisa dipakai untuk string dan int",
       "operator \"+\" can't be used for string and int — check the operand types."},
      {"x\u00a0y tidak bisa diindeks", nullptr},  // \S stops at a no-break space as in the script flavour
      {"Terlalu banyak langkah eksekusi (kemungkinan loop tak berujung).",
       "too many execution steps — the program is likely looping forever."},
      {"Input habis", "no more input — the program asked for more values than were provided."},
      {"pembagian dengan nol", nullptr},  // case matters
      {"Baris 3: string tidak ditutup", nullptr},  // prefixes are the caller's to strip
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto rendered = engine_error_rules::matchMessageRule(QString::fromUtf8(c.message));
    // The two outcomes are checked apart because a null english cannot be turned into a text to
    // compare with.
    if (!c.english) {
      EXPECT_FALSE(rendered.has_value());
    } else {
      // Has to be fatal, since the next line dereferences the optional and that is undefined when
      // it is empty. It ends the whole test, so later rows are not tried after such a failure.
      ASSERT_TRUE(rendered.has_value());
      EXPECT_EQ(*rendered, QString::fromUtf8(c.english));
    }
  }
}

// Covers messages whose rules stand close together. "Nilai input 'ya'" and "Nilai 'ya'" differ by
// one word and need separate sentences. The "is" row falls to the general rule for unsupported
// features, which puts the original words behind an English opening and drops the advice after the
// semicolon; the "#if" row must be caught before that rule.
TEST(EngineErrorRules, PascalAndPythonRunnerMessagesHaveEnglish) {
  const struct {
    const char* message;
    // Never null in this table: each row must match, so the loop has no branch for a missing rule.
    const char* english;
  } cases[] = {
      // Pascal: specific "diharapkan" forms stand before the general one.
      {"diharapkan nama, ditemukan ';'", "a name was expected here but ';' was found — check the spelling."},
      {"diharapkan 'begin', ditemukan akhir program",
       "expected 'begin' but found akhir program — check what is missing at this position."},
      {"diharapkan 'then' setelah kondisi if", "expected 'then' after the if condition."},
      {"diharapkan 'to' atau 'downto'", "expected 'to' or 'downto' in the for loop."},
      {"Argumen ke-2 untuk 'tukar' (parameter var) harus variabel bertipe integer.",
       "argument 2 of tukar is a var parameter and must be a variable of type integer."},
      {"unit 'hitung' tidak ditemukan di file proyek (diharapkan file hitung.pas).",
       "the unit hitung was not found in the project files (expected the file hitung.pas)."},
      {"Nilai 1e+300 tidak bisa dijadikan bilangan bulat.", "the value 1e+300 cannot be turned into a whole number."},
      {"Nilai input 'ya' bukan boolean (true/false).", "the input ya is not a boolean — enter true or false."},
      {"Nilai 'ya' bukan boolean (true/false).", "the value 'ya' is not a boolean (true/false)."},
      {"break hanya bisa dipakai di dalam perulangan.", "break can only be used inside a loop."},
      // Python.
      {"modul 'os' belum didukung.", "the module os is not supported yet."},
      {"Nilai tidak cukup untuk dibongkar (diharapkan 3, ada 2).", "not enough values to unpack (expected 3, got 2)."},
      {"Tipe list tidak bisa dijadikan kunci dictionary atau anggota set (unhashable).",
       "a list cannot be a dictionary key or a set member (unhashable)."},
      {"Variabel \"n\" dipakai sebelum diberi nilai di fungsi luarnya.",
       "the variable n is used before the enclosing function gives it a value."},
      {"'continue' di luar perulangan.", "'continue' outside a loop."},
      {"Hasil pangkat terlalu besar (overflow).", "the result is too large (overflow)."},
      {"Langkah range() tidak boleh nol.", "the step of range() must not be zero."},
      {"argumen kata kunci \"sep\" berulang", "the keyword argument sep is given twice."},
      {"indentasi tak terduga", "unexpected indent — this line is indented further than its block."},
      {"blok setelah pernyataan \"for\" di baris 1 harus menjorok ke dalam",
       "expected an indented block after the header on line 1 — indent the lines of its block."},
      {"Operator \"is\" belum didukung di subset pembelajaran; bandingkan nilainya dengan == atau !=",
       "not supported in this learning subset yet: Operator \"is\"."},
      // The C runner's own forms stand before the general one.
      {"Direktif #if belum didukung di subset pembelajaran", "the #if directive is not supported in this learning subset yet."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto rendered = engine_error_rules::matchMessageRule(QString::fromUtf8(c.message));
    // Guards the dereference below; the trace above names the message that found no rule.
    ASSERT_TRUE(rendered.has_value());
    EXPECT_EQ(*rendered, QString::fromUtf8(c.english));
  }
  // Through the whole translator: the line prefix and the syntax prefix stay.
  EXPECT_EQ(translateEngineError(QStringLiteral("Sintaks error: argumen posisi setelah argumen kata kunci (baris 4)."),
                                 QStringLiteral("en")),
            QStringLiteral("Syntax error: a positional argument follows a keyword argument. (line 4)"));
}

TEST(EngineErrorTranslator, GiantLineIsLeftAloneQuickly) {
  // The text starts with "Nilai ", as real messages with rules do, and then runs on for 200000
  // characters without the words such a rule needs. It therefore has to come back whole, neither
  // cut nor translated.
  const QString huge = QStringLiteral("Nilai ") + QString(200000, QLatin1Char('x'));
  EXPECT_EQ(translateEngineError(huge, QStringLiteral("en")), huge);
}

}  // namespace
