#include <gtest/gtest.h>

#include "services/runners/console_error_text.h"

namespace {

struct Case {
  const char* language;
  const char* message;
  const char* expected;
};

void expectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + c.message);
    EXPECT_EQ(translateEngineError(QString::fromUtf8(c.message), QString::fromUtf8(c.language)),
              QString::fromUtf8(c.expected));
  }
}

TEST(EngineErrorTranslator, IndonesianKeepsEngineWordingAndAddsHints) {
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

TEST(EngineErrorTranslator, DiagnosticFallbackGetsEnglishPunctuation) {
  setDiagnosticToEnglish([](const QString& text) {
    return text == QLatin1String("Titik koma hilang (Saran: tambahkan ;)") ? QStringLiteral("Missing semicolon (Saran: add ;)")
                                                                           : text;
  });
  EXPECT_EQ(translateEngineError(QStringLiteral("Titik koma hilang (Saran: tambahkan ;)"), QStringLiteral("en")),
            QStringLiteral("Missing semicolon (Suggestion: add ;)"));
  setDiagnosticToEnglish({});
}

TEST(EngineErrorRules, FirstMatchingRuleInOrderWins) {
  EXPECT_EQ(engine_error_rules::messageRuleCount(), 116);
  const struct {
    const char* message;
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
    if (!c.english) {
      EXPECT_FALSE(rendered.has_value());
    } else {
      ASSERT_TRUE(rendered.has_value());
      EXPECT_EQ(*rendered, QString::fromUtf8(c.english));
    }
  }
}

TEST(EngineErrorTranslator, GiantLineIsLeftAloneQuickly) {
  const QString huge = QStringLiteral("Nilai ") + QString(200000, QLatin1Char('x'));
  EXPECT_EQ(translateEngineError(huge, QStringLiteral("en")), huge);
}

}  // namespace
