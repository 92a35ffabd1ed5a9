#pragma once
// The one diagnostic record of every source analyser (Dart, C and C++, Python,
// Pascal). Despite its name it carries nothing language-specific: a severity,
// the message shown to the user, a half-open range in UTF-16 code units of the
// analysed text and an optional quick fix.
//
//   DartDiagnostic d{DiagSeverity::error, "Nama 'x' tidak dikenal ...", 12, 1,
//                    QStringLiteral("rename"), QStringLiteral("y")};
//   d.lineOf(source)   1-based line of d.offset (offset clamped to the text)
//
// Fix kinds (the exact strings stored in fixKind): "addImport", "removeImport",
// "rename", "removeRange", "removeDeclaration". "addImport", "rename" and
// "removeDeclaration" always carry a fixArg.

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

// The order is a contract: the editor sorts underlines by the value's index.
enum class DiagSeverity { error = 0, warning = 1, info = 2 };

// "error", "warning" or "info".
QString diagSeverityName(DiagSeverity severity);

namespace fix_kinds {
inline const QString addImport = QStringLiteral("addImport");
inline const QString removeImport = QStringLiteral("removeImport");
inline const QString rename = QStringLiteral("rename");
inline const QString removeRange = QStringLiteral("removeRange");
inline const QString removeDeclaration = QStringLiteral("removeDeclaration");
}  // namespace fix_kinds

struct DartDiagnostic {
  DiagSeverity severity = DiagSeverity::error;
  QString message;
  int offset = 0;
  int length = 0;
  std::optional<QString> fixKind;
  std::optional<QString> fixArg;
  // The text the range held when the analysis ran: a fix that depends on the
  // range is refused once the text there changed. Absent when not recorded.
  std::optional<QString> rangeText = std::nullopt;

  // One more than the number of "\n" in source before offset, with offset
  // first clamped to 0 .. source.size().
  int lineOf(const QString& source) const;

  friend bool operator==(const DartDiagnostic& a, const DartDiagnostic& b) = default;
};

Q_DECLARE_TYPEINFO(DartDiagnostic, Q_RELOCATABLE_TYPE);

size_t qHash(const DartDiagnostic& d, size_t seed = 0);

// Records in each diagnostic that carries a fix the text its range covers in
// source, so that applying the fix later can tell whether it still fits.
void recordRangeTexts(QList<DartDiagnostic>& diagnostics, const QString& source);

// Orders diagnostics by offset alone; diagnostics at one offset keep the
// order they were produced in.
void sortByOffset(QList<DartDiagnostic>& diagnostics);
