/*
 * Translates one engine message by taking it apart: spacing is normalised, a leading syntax or
 * line prefix and a trailing line note are cut off, the bare core is matched against rules, and
 * the pieces are put back around the rendering with a hint. The core goes first to the engine
 * message rules, then to the Dart table here; in English, what neither knows goes to the
 * diagnostic localizer. Both tables are searched from the top and the first matching row wins, so
 * row order matters. Tables and patterns are built on first use and then shared read-only.
 */
#include "services/runners/console_error_text.h"

#include <QList>
#include <QRegularExpression>

#include "services/runners/console_error_text_p.h"
#include "services/core/ecma_regex.h"
#include "services/intel/diagnostic_localizer.h"

namespace {

// Engine messages are one short line; a giant line (a program that printed a
// megabyte without a line break) is shown as it is rather than searched by
// every rule, which would stall the console.
constexpr qsizetype kLongestTranslatedMessage = 4000;

// English run-time errors of Dart programs and compile errors of the Dart
// interpreter, with an Indonesian and an English rendering.
struct VmRule {
  QRegularExpression pattern;
  // Both templates can take text from named groups of their own row's pattern, as {m} does from
  // (?<m>.+), so renaming a group means changing both renderings.
  QString indonesian;
  QString english;
};

// Specific rows must stand above general ones. "CompileError: Type mismatch: variable x is
// specified as type int, but is initialized to an incompatible value of type String" gives
// "variable x of type int cannot be assigned a value of type String" in English; below the last
// row it would merely be repeated after "compile error: ". A declared type such as List<int> does
// not fit \w+ and does fall through to that last row.
const QList<VmRule>& vmRules() {
  static const QList<VmRule> list = [] {
    const struct {
      const char* pattern;
      const char* indonesian;
      const char* english;
    } texts[] = {
        {R"(^FormatException)", "nilai yang dibaca bukan angka yang benar", "the value read is not a valid number"},
        {R"(^(RangeError|Index out of range))", "indeks di luar jangkauan", "the index is out of range"},
        {R"((Integer|Unsupported)?[Dd]ivision by zero)", "pembagian dengan nol", "division by zero"},
        {R"(is not a subtype of type|type .+ is not a subtype)", "tipe data tidak cocok dengan yang diminta",
         "the value type does not match the expected type"},
        {R"(^(Null check operator used on a null value|Unexpected null value))",
         "nilai masih kosong (null) padahal langsung dipakai", "the value is still null (empty) but was used directly"},
        {R"(^(NoSuchMethodError|.*NoSuchMethod))", "atribut atau fungsi tidak ditemukan pada objek ini",
         "that attribute or function does not exist on this object"},
        {R"(^Unsupported operation)", "operasi ini belum didukung", "this operation is not supported yet"},
        {R"(^Stack Overflow)", "pemanggilan bersarang terlalu dalam", "the calls are nested too deeply"},
        {R"(^CompileError: Type mismatch: variable (?<n>.+?) is specified as type (?<t>\w+), but is initialized to an incompatible value of type (?<v>\w+))",
         "variabel {n} bertipe {t} tidak bisa diisi nilai bertipe {v}",
         "variable {n} of type {t} cannot be assigned a value of type {v}"},
        {R"(^CompileError: (?<m>.+))", "kesalahan kompilasi: {m}", "compile error: {m}"},
    };
    QList<VmRule> built;
    for (const auto& t : texts)
      built.append({ecmaRegex(QString::fromUtf8(t.pattern)), QString::fromUtf8(t.indonesian),
                    QString::fromUtf8(t.english)});
    return built;
  }();
  return list;
}

struct Hint {
  QRegularExpression pattern;  // case-insensitive, unlike every other pattern here
  QString indonesian;
  QString english;
};

// The patterns hold Indonesian and English wording because they are tried on the message as the
// engine wrote it, not on its translation.
const QList<Hint>& hints() {
  static const QList<Hint> list = [] {
    const struct {
      const char* pattern;
      const char* indonesian;
      const char* english;
    } texts[] = {
        {R"(program tidak selesai dalam|loop tak berujung|Loop terlalu lama|Perulangan .+ tidak pernah berhenti|too many execution steps)",
         "Periksa apakah ada perulangan yang tidak pernah berhenti — pastikan nilainya berubah tiap putaran.",
         "Check for a loop that never ends — make sure the value changes on every pass."},
        {R"(variabel .+ (belum dideklarasikan|belum didefinisikan|is not declared))",
         "Deklarasikan dulu, mis. int nilai = 0; — atau periksa salah ketik pada namanya.",
         "Declare it first, e.g. int nilai = 0; — or check the name for a typo."},
        {R"(string tidak ditutup|komentar tidak ditutup|unterminated (string|comment))",
         "Pastikan setiap tanda kutip dan komentar punya penutupnya.",
         "Make sure every quote and comment has its closing pair."},
        // An index or a position, not a number out of its type's range.
        {R"((ndeks|Index|index|posisi|panjang)[^.]*di luar jangkauan|out of range)", "Ingat indeks mulai dari 0, jadi indeks terakhir = panjang - 1.",
         "Remember indexes start at 0, so the last index is length - 1."},
        {R"(Pembagian dengan nol|Modulo dengan nol|division by zero|pembagian dengan nol|operasi ini belum didukung)",
         "Pastikan pembaginya bukan 0 — periksa nilai variabel pembagi.",
         "Make sure the divisor is not 0 — check the value of the divisor."},
        {R"(nilai yang dibaca bukan angka|FormatException)",
         "Gunakan int.parse / double.parse hanya pada teks yang benar-benar angka.",
         "Only use int.parse / double.parse on text that really is a number."},
    };
    QList<Hint> built;
    for (const auto& t : texts)
      built.append({ecmaRegex(QString::fromUtf8(t.pattern), true), QString::fromUtf8(t.indonesian),
                    QString::fromUtf8(t.english)});
    return built;
  }();
  return list;
}

// Words that show an Indonesian message already tells the learner what to do; a second piece of
// advice after it would be noise.
const QRegularExpression& alreadyHasAdvice() {
  static const QRegularExpression re = ecmaRegex(QStringLiteral("(Tambahkan|Periksa|Pastikan|Gunakan|Hapus|mis\\.|simak)"));
  return re;
}

// Splits "2. main.dart: baris 5: x" into n = 2, file = main.dart, line = 5 and msg = x. The file
// part ends at the first colon.
const QRegularExpression& dartReportLine() {
  static const QRegularExpression re =
      ecmaRegex(QStringLiteral(R"(^(?<n>\d+)\.\s*(?<file>[^:]+):\s*baris (?<line>\d+):\s*(?<msg>.+)$)"));
  return re;
}

QString toEn(const QString& text) { return diagnostic_localizer::toEn(text); }

std::optional<QString> matchVm(const QString& text, bool indonesian) {
  for (const VmRule& rule : vmRules()) {
    const auto m = rule.pattern.match(text);
    if (m.hasMatch()) return engine_error_rules::fillTemplate(indonesian ? rule.indonesian : rule.english, m);
  }
  return std::nullopt;
}

// The advice check looks at the core and applies to Indonesian alone, where the engine's own
// wording is kept; an English rendering replaces that wording, so its hint is still needed.
std::optional<QString> hintFor(const QString& normalized, bool indonesian, const QString& core) {
  if (indonesian && alreadyHasAdvice().match(core).hasMatch()) return std::nullopt;
  for (const Hint& hint : hints())
    if (hint.pattern.match(normalized).hasMatch()) return indonesian ? hint.indonesian : hint.english;
  return std::nullopt;
}

// Puts exactly one full stop between text and hint: both "x" and "x." become "x. " followed by the
// hint.
QString join(const QString& text, const std::optional<QString>& hint) {
  if (!hint || hint->isEmpty()) return text;
  if (text.endsWith(QLatin1Char('.'))) return text + QLatin1Char(' ') + *hint;
  return text + QStringLiteral(". ") + *hint;
}

QString withEnglishPunctuation(QString text) {
  return text.replace(QStringLiteral("(Saran: "), QStringLiteral("(Suggestion: "));
}

// Whitespace as the script-language trim understands it.
QString trimmedEcma(const QString& text) {
  static const QRegularExpression ends = ecmaRegex(QStringLiteral(R"(^\s+|\s+$)"));
  QString out = text;
  return out.remove(ends);
}

}  // namespace

QString translateEngineError(const QString& message, const QString& languageCode) {
  if (message.size() > kLongestTranslatedMessage) return message;
  static const QRegularExpression spaces = ecmaRegex(QStringLiteral(R"(\s+)"));
  // Line breaks become blanks too, so a message spread over several lines meets the anchored
  // patterns below as a single line.
  const QString normalized = trimmedEcma(QString(message).replace(spaces, QStringLiteral(" ")));
  if (normalized.isEmpty()) return message;
  const bool indonesian = languageCode == QLatin1String("id");

  const auto report = dartReportLine().match(normalized);
  if (report.hasMatch()) {
    // The multi-argument arg() fills all places in one pass, so a "%1" inside the message text is
    // not taken for a place. The recursion ends because msg is shorter than the report it was cut
    // from.
    return QStringLiteral("%1. %2: %3 %4: %5")
        .arg(report.captured(QStringLiteral("n")), report.captured(QStringLiteral("file")),
             indonesian ? QStringLiteral("baris") : QStringLiteral("line"), report.captured(QStringLiteral("line")),
             translateEngineError(report.captured(QStringLiteral("msg")), languageCode));
  }

  static const QRegularExpression location = ecmaRegex(QStringLiteral(R"( at unknown \(file package:[^)]*\))"));
  static const QRegularExpression syntaxPrefix = ecmaRegex(QStringLiteral(R"(^Sintaks error:\s*)"));
  static const QRegularExpression linePrefix = ecmaRegex(QStringLiteral(R"(^Baris (\d+):\s*)"));
  // "(baris 5)", or "(baris 2 di util.h)" for a line of another project file.
  static const QRegularExpression lineSuffix =
      ecmaRegex(QStringLiteral(R"(\s*\(baris (\d+)(?: di ([^()]+))?\)\.?$)"));

  // The location goes first, since it could stand after the "(baris 5)" note and keep lineSuffix,
  // which is anchored to the end, from matching.
  QString core = QString(normalized).remove(location);
  QString prefix;
  if (const auto m = syntaxPrefix.match(core); m.hasMatch()) {
    core.remove(0, m.capturedLength());
    prefix = indonesian ? QStringLiteral("Sintaks error: ") : QStringLiteral("Syntax error: ");
  }
  if (const auto m = linePrefix.match(core); m.hasMatch()) {
    prefix += QStringLiteral("%1 %2: ").arg(indonesian ? QStringLiteral("Baris") : QStringLiteral("Line"), m.captured(1));
    core.remove(0, m.capturedLength());
  }
  QString suffix;
  if (const auto m = lineSuffix.match(core); m.hasMatch()) {
    suffix = QStringLiteral(" (%1 %2").arg(indonesian ? QStringLiteral("baris") : QStringLiteral("line"), m.captured(1));
    if (m.hasCaptured(2)) suffix += (indonesian ? QStringLiteral(" di ") : QStringLiteral(" in ")) + m.captured(2);
    suffix += QLatin1Char(')');
    core.truncate(m.capturedStart());
  }

  if (!indonesian) {
    std::optional<QString> rendered = engine_error_rules::matchMessageRule(core);
    if (!rendered) rendered = matchVm(core, false);
    QString text;
    if (!rendered) {
      // The localizer gets the whole normalised message, prefix and suffix included, so nothing is
      // put back around its answer and no hint is added. An unchanged answer means unknown, and
      // the caller gets the message with its original spacing.
      const QString english = toEn(normalized);
      if (english == normalized) return message;
      text = english;
    } else {
      text = join(prefix + *rendered + suffix, hintFor(normalized, false, core));
    }
    return withEnglishPunctuation(text);
  }

  QString text = core;
  // A message rule that matches means the core is already the engines' Indonesian, which stays;
  // the Dart table is tried on the rest.
  if (!engine_error_rules::matchMessageRule(core)) {
    if (auto vm = matchVm(core, true)) text = *vm;
  }
  const auto hint = hintFor(normalized, true, core);
  // Without a translation, prefix, suffix or hint, the untouched message is returned rather than
  // its normalised copy.
  if (text != core || !prefix.isEmpty() || !suffix.isEmpty() || hint) return join(prefix + text + suffix, hint);
  return message;
}
