// The checks before a Dart run, on the caller's side: syntax errors, then
// null safety, reported in the learner's language; nothing runs while a
// check finds errors.

#include <algorithm>

#include "services/dart/dart_unit.h"
#include "services/intel/dart_code_tokens.h"
#include "services/intel/dart_diagnostics.h"
#include "services/intel/diagnostic_localizer.h"
#include "services/runners/dart/dart_runner.h"

namespace dart_runner {

namespace {

QString reportText(const QStringList& lines) {
  QString r = QStringLiteral("Ada ") + QString::number(lines.size()) + QStringLiteral(" kesalahan:\n\n");
  for (const QString& l : lines) r += l + u'\n';
  r += QStringLiteral(
      "\nTips:\n"
      "- Periksa kembali kode program Anda dengan teliti.\n"
      "- Perhatikan contoh-contoh yang sudah diberikan oleh guru.\n"
      "- Jika masih bingung, jangan sungkan bertanya kepada guru.\n");
  return r;
}

// The analyser's message in the learner's language: our own table first,
// then the code-intelligence localiser.
QString localise(const QString& message) {
  const QString m = explainMessage(message);
  return m == message ? diagnostic_localizer::toId(message) : m;
}

}  // namespace

QString explainMessage(const QString& message) {
  const QString& m = message;
  if (m.contains(u"A value of type 'String' can't be assigned to a variable of type 'int'"))
    return QStringLiteral("Nilai bertipe 'String' (teks) tidak bisa diisi ke variabel bertipe 'int' (bilangan bulat). Hapus tanda petik atau ganti dengan angka, misal: int a = 5;");
  if (m.contains(u"A value of type 'int' can't be assigned to a variable of type 'String'"))
    return QStringLiteral("Nilai bertipe 'int' (angka) tidak bisa diisi ke variabel bertipe 'String' (teks). Tambahkan tanda petik, misal: String a = '5';");
  if (m.contains(u"A value of type 'double' can't be assigned to a variable of type 'int'"))
    return QStringLiteral("Nilai bertipe 'double' (bilangan desimal) tidak bisa diisi ke variabel bertipe 'int' (bilangan bulat). Gunakan bilangan bulat tanpa koma, misal: int a = 9; bukan int a = 9.0;");
  if (m.contains(u"A value of type 'int' can't be assigned to a variable of type 'double'"))
    return QStringLiteral("Nilai bertipe 'int' (bilangan bulat) bisa diisi ke variabel bertipe 'double' (bilangan desimal), tapi perlu dikonversi secara eksplisit. Tambahkan .toDouble(), misal: double a = 9.toDouble();");
  if (m.contains(u"can't be assigned to a variable of type"))
    return QStringLiteral("Tipe data tidak cocok. Pastikan nilai yang diisi sesuai dengan tipe variabelnya.");
  if (m.startsWith(u"Undefined name") || m.startsWith(u"Undefined class") || m.startsWith(u"Undefined function")) {
    QString r = m;
    r.replace(QStringLiteral("Undefined name"), QStringLiteral("Nama tidak dikenal"));
    r.replace(QStringLiteral("Undefined class"), QStringLiteral("Kelas tidak dikenal"));
    r.replace(QStringLiteral("Undefined function"), QStringLiteral("Fungsi tidak dikenal"));
    return r;
  }
  if (m.contains(u"isn't a type")) return QString(m).replace(QStringLiteral("isn't a type"), QStringLiteral("bukan sebuah tipe"));
  if (m.contains(u"isn't defined")) return QString(m).replace(QStringLiteral("isn't defined"), QStringLiteral("belum didefinisikan"));
  if (m.contains(u"Expected to find")) {
    QString r = m;
    r.replace(QStringLiteral("Expected to find"), QStringLiteral("Kurang"));
    r.replace(QStringLiteral("';'"), QStringLiteral("tanda titik koma ';'"));
    r.replace(QStringLiteral("'}'"), QStringLiteral("tanda kurung tutup '}'"));
    r.replace(QStringLiteral("')'"), QStringLiteral("tanda kurung tutup ')'"));
    r.replace(QStringLiteral("']'"), QStringLiteral("tanda kurung siku tutup ']'"));
    return r;
  }
  if (m.contains(u"Expected an identifier")) return QStringLiteral("Seharusnya ada nama/identifier di sini. Periksa penulisan kode Anda.");
  if (m.contains(u"A function body must be provided"))
    return QStringLiteral("Kode ini berada di luar fungsi. Semua kode harus ditulis di dalam fungsi main() { ... }");
  if (m.contains(u"Unexpected text")) return QString(m).replace(QStringLiteral("Unexpected text"), QStringLiteral("Teks tidak sesuai"));
  if (m.contains(u"isn't used")) return QString();
  return m;
}

namespace {
// A literal of the wrong type given to a declared type (int a = 'teks';,
// return 'x'; from an int function): the code-intelligence checks, which need
// no SDK, stand in for the analyser's type rules. Only these two: a report
// stops the run, and the operand and argument checks are hints that can
// misread a valid program (a switch arm `1 || 3 =>` is a pattern, not `||`).
QList<DartDiagnostic> typeErrors(const QString& text) {
  if (text.isEmpty() || text.size() > DartDiagnostics::kMaxSourceLength) return {};
  const QList<DartTok> tokens = dartCodeTokens(text);
  QList<DartDiagnostic> found = DartDiagnostics::literalTypeMismatches(tokens);
  found += DartDiagnostics::functionReturnTypeMismatches(tokens);
  found = DartDiagnostics::dedupe(found);
  std::stable_sort(found.begin(), found.end(), [](const DartDiagnostic& a, const DartDiagnostic& b) { return a.offset < b.offset; });
  return found;
}
}  // namespace

std::optional<QString> analysisReport(const DartProjectFiles& normalised) {
  QStringList lines;
  for (const auto& [path, text] : normalised) {
    auto unit = dart::parseUnit(text);
    // Syntax errors and type errors of one file, in the order of the text.
    struct Entry {
      int offset;
      QString message, correction;
    };
    std::vector<Entry> entries;
    for (const dart::SyntaxDiagnostic& d : unit->diagnostics())
      if (d.severity == dart::Severity::Error) entries.push_back({d.offset, d.message, d.correction});
    for (const DartDiagnostic& d : typeErrors(text))
      if (d.severity == DiagSeverity::error) entries.push_back({d.offset, d.message, QString()});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
    for (const Entry& d : entries) {
      const QString message = localise(d.message);
      // A hidden message neither shows nor counts, so it cannot block a run unseen.
      if (message.isEmpty()) continue;
      QString line = QString::number(lines.size() + 1) + QStringLiteral(". ") + path + QStringLiteral(": baris ") +
                     QString::number(unit->lineOf(d.offset)) + QStringLiteral(": ") + message;
      if (!d.correction.isEmpty()) {
        QString c = diagnostic_localizer::toId(d.correction);
        if (c.isEmpty()) c = d.correction;
        line += QStringLiteral(" (Saran: ") + c + u')';
      }
      lines << line;
    }
  }
  if (lines.isEmpty()) return std::nullopt;
  return reportText(lines);
}

std::optional<QString> nullSafetyReport(const DartProjectFiles& normalised) {
  QStringList lines;
  for (const auto& [path, text] : normalised) {
    if (text.isEmpty() || text.size() > DartDiagnostics::kMaxSourceLength) continue;
    QList<DartDiagnostic> found = DartDiagnostics::nullSafetyIssues(text);
    std::stable_sort(found.begin(), found.end(),
                     [](const DartDiagnostic& a, const DartDiagnostic& b) { return a.offset < b.offset; });
    for (const DartDiagnostic& d : found) {
      const QString message = localise(d.message);
      if (message.isEmpty()) continue;
      lines << QString::number(lines.size() + 1) + QStringLiteral(". ") + path + QStringLiteral(": baris ") +
                   QString::number(d.lineOf(text)) + QStringLiteral(": ") + message;
    }
  }
  if (lines.isEmpty()) return std::nullopt;
  return reportText(lines);
}

}  // namespace dart_runner
